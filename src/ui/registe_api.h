#pragma once
// Helpers the game's code calls by this name. LangTranslate writes a translated text into a
// widget with the language's font.
#include <string_view>

namespace eng {
class Text;
}

namespace cub {

struct RegisteApi {
  /// Gives the widget the language's font when it has one, and the text translate(message).
  static void LangTranslate(eng::Text& text, std::string_view message);
};

}  // namespace cub
