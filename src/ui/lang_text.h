#pragma once
// The components that put the translation service into the scenes:
//  - LangText translates its text widget's own text when created, gives English texts the
//    Latin font, and applies the first size record of the language (best fit, font size,
//    height);
//  - CustomLangText applies its language's record, then translates with the language's font;
//  - LangImage shows the picture listed for the language, or leaves the picture as it is.
// Each keeps the text it was made with (`sourceText`), the key the tables must hold.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/fonts.h"
#include "platform/render/picture.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace cub {

/// A per-language size record; 0 keeps the font size or height.
struct LangTextConfig {
  std::string langName;
  bool bestFit = false;
  int fontSize = 0;
  int height = 0;
};
using TextConfig = LangTextConfig;

class LangText : public eng::Component {
 public:
  /// The widget; the Text on this object when not set.
  eng::Ref<eng::Text> text;
  std::vector<LangTextConfig> langConfigs;
  /// The Latin font given to every LangText outside Chinese (the font asset "new").
  static std::optional<eng::FontFamily> defaultFont;
  /// The widget's text before translation.
  std::string sourceText;

  void Awake() override;
};

class CustomLangText : public eng::Component {
 public:
  std::vector<TextConfig> configs;
  std::string sourceText;

  void Awake() override;

 private:
  eng::Ref<eng::Text> _text;
};

class LangImage : public eng::Component {
 public:
  std::vector<std::string> language;
  std::vector<eng::PictureRef> sprite;

  void Awake() override;
};

/// Applies a size record to a text widget (best fit, font size, height; 0 keeps).
void ApplyTextConfig(eng::Text& text, const LangTextConfig& config);
/// The first record for the language in use, or null.
const LangTextConfig* ConfigFor(const std::vector<LangTextConfig>& configs);

/// Adds a LangText to a text widget's object (the text is translated at once, or when the
/// template being built is done).
LangText& Translated(eng::Text& text);

}  // namespace cub
