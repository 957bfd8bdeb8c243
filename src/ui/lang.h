#pragma once
// The translation service: one key-to-text table per language ("Lang/en", "Lang/cn"), picked
// from the device language (Chinese in any script is "cn", every other language "en"), with
// the table's font. A key without an entry translates to itself, so English source texts are
// the keys. Made on first use; Reset() forgets it (tests, a language switch before the scenes
// are built).
//
//   text.text = cub::Lang::Instance().translate("Moves");
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/language.h"
#include "platform/render/fonts.h"

namespace cub {

class Lang {
 public:
  static Lang& Instance();
  /// Forgets the instance; the next Instance() reads the language and its table again.
  static void Reset();

  /// "cn" for Chinese, Simplified Chinese and Traditional Chinese; "en" for every other.
  static std::string CodeFor(eng::SystemLanguage language);
  /// The codes with a table, in the order the language names list them.
  static const std::vector<std::string>& Codes();

  /// The table's text for the key, or the key itself when the table has none.
  std::string translate(std::string_view key) const;
  /// True when the table has the key.
  bool Has(std::string_view key) const;
  /// The language code in use ("en" or "cn").
  const std::string& Language() const { return _language; }
  /// The language names ("Lang/name/<code>", else "Lang/name/en").
  const std::vector<std::string>& LangNames() const { return _langNames; }
  /// The table's font, when its asset exists.
  std::optional<eng::FontFamily> Font;
  /// Every key of the table, in file order.
  std::vector<std::string> Keys() const;

 private:
  Lang() = default;
  void Init();

  std::map<std::string, std::string, std::less<>> localizedText;
  std::vector<std::string> keyOrder_;
  std::vector<std::string> _langNames;
  std::string _language;
};

/// Short for Lang::Instance().translate(key): the call run-time texts use, so that the key-table
/// check finds every key the code shows.
std::string Tr(std::string_view key);
/// Translates the key, then puts args[i] in place of each "{i}": TrFormat("Level {0}", {"12"})
/// is "Level 12" in English and "第 12 关" in Chinese.
std::string TrFormat(std::string_view key, std::initializer_list<std::string_view> args);

/// The family of a font asset path ("Fonts/DejaVuSans", "Fonts/WenQuanYiMicroHei", and "new",
/// the Latin font the text widgets fall back to), or nullopt when there is no such font.
std::optional<eng::FontFamily> FontAsset(std::string_view path);

}  // namespace cub
