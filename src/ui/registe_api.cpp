/*
 * Writes a translated message into a widget, leaving the widget's current font alone when the
 * language names none.
 */
#include "ui/registe_api.h"

#include "platform/render/text.h"
#include "ui/lang.h"

namespace cub {

void RegisteApi::LangTranslate(eng::Text& text, std::string_view message) {
  const Lang& lang = Lang::Instance();
  if (lang.Font) text.fontFamily = *lang.Font;
  text.text = lang.translate(message);
}

}  // namespace cub
