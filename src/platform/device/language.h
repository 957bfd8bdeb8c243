#pragma once
// The device language as the game tests it, read from the POSIX locale environment.
#include <string_view>

namespace eng {

enum class SystemLanguage {
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  English,
  French,
  German,
  Italian,
  Japanese,
  Korean,
  Portuguese,
  Russian,
  Spanish,
  Unknown,
};

/// The language's name as the game compares it ("ChineseSimplified", "English", ...).
std::string_view ToString(SystemLanguage language);

/// The language of a locale name such as "zh_CN.UTF-8", "zh-Hant", "fr_FR@euro" or "C".
/// "C", "POSIX" and "" are English; zh_CN/zh_SG/Hans are simplified, zh_TW/zh_HK/zh_MO/Hant
/// traditional, other "zh" plain Chinese; an unlisted language is Unknown.
SystemLanguage LanguageFromLocale(std::string_view locale);

/// The language of the first set variable among LC_ALL, LC_MESSAGES, LANG and LANGUAGE (whose
/// first entry of its colon list counts); English when none is set.
SystemLanguage LanguageFromEnvironment();

}  // namespace eng
