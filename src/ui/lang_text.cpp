/*
 * Fits text and image widgets to the language in use when their components wake. The text
 * components pick a size record with ConfigFor and write it with ApplyTextConfig, while LangImage
 * matches the language code itself. The default font is shared by all LangText components and
 * looked up once, by the first to wake with a widget.
 */
#include "ui/lang_text.h"

#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "ui/lang.h"
#include "ui/registe_api.h"

namespace cub {
namespace {

bool g_defaultFontLoaded = false;
const eng::ResetOnNewProcess kReset{"LangText", [] {
                                      LangText::defaultFont.reset();
                                      g_defaultFontLoaded = false;
                                    }};

}  // namespace

std::optional<eng::FontFamily> LangText::defaultFont;

void ApplyTextConfig(eng::Text& text, const LangTextConfig& config) {
  text.resizeTextForBestFit = config.bestFit;
  if (config.fontSize != 0) text.fontSize = config.fontSize;
  if (config.height != 0) {
    auto& rt = eng::RectOf(text.object());
    rt.SetSize({rt.size().x, float(config.height)});
  }
}

const LangTextConfig* ConfigFor(const std::vector<LangTextConfig>& configs) {
  const std::string& code = Lang::Instance().Language();
  for (const auto& c : configs)
    if (c.langName == code) return &c;
  return nullptr;
}

void LangText::Awake() {
  if (!text) text = object().GetComponent<eng::Text>() ? object().GetComponent<eng::Text>()->ref<eng::Text>() : nullptr;
  eng::Text* t = text.get();
  if (!t) return;
  const Lang& lang = Lang::Instance();
  if (!g_defaultFontLoaded) {
    // A separate flag marks the lookup as done, because defaultFont stays empty in Chinese and
    // cannot tell "not tried" from "none".
    g_defaultFontLoaded = true;
    if (lang.Language() != "cn") defaultFont = FontAsset("new");
  }
  // Saved before the next line overwrites it, since the widget's text is the translation key.
  sourceText = t->text;
  t->text = lang.translate(sourceText);
  if (defaultFont) t->fontFamily = *defaultFont;
  if (const LangTextConfig* c = ConfigFor(langConfigs)) ApplyTextConfig(*t, *c);
}

void CustomLangText::Awake() {
  eng::Text* t = object().GetComponent<eng::Text>();
  if (!t) return;
  _text = t->ref<eng::Text>();
  if (const TextConfig* c = ConfigFor(configs)) ApplyTextConfig(*t, *c);
  sourceText = t->text;
  RegisteApi::LangTranslate(*t, sourceText);
}

void LangImage::Awake() {
  eng::Image* img = object().GetComponent<eng::Image>();
  if (!img) return;
  const std::string& code = Lang::Instance().Language();
  // The two lists are paired by index and the loop stops at the shorter, so a language without a
  // sprite changes nothing.
  for (std::size_t i = 0; i < language.size() && i < sprite.size(); ++i)
    if (language[i] == code) {
      img->sprite = sprite[i];
      return;
    }
}

LangText& Translated(eng::Text& text) {
  auto& lt = text.object().AddComponent<LangText>();
  // If Awake already ran inside AddComponent, it found this same widget through its own object.
  lt.text = text.ref<eng::Text>();
  return lt;
}

}  // namespace cub
