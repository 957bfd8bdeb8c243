/*
 * Turns locale strings into a SystemLanguage and finds the locale to use in the environment. A
 * locale is split into lower-case parts first; Chinese is then decided by script and region, and
 * other languages by a table of two-letter codes. An absent or neutral locale means English, while
 * a language outside the table gives Unknown, so callers can tell the two apart.
 */
#include "platform/device/language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace eng {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: tolower is undefined for negative values, which a plain char can hold for
  // non-ASCII bytes.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// "zh_Hant_TW.UTF-8@x" -> {"zh", "hant", "tw"}: language, then the script and region parts
// in any order (both may be missing), lower case, codeset and modifier dropped.
struct LocaleParts {
  std::string language;
  std::string script;
  std::string region;
};

LocaleParts Split(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  LocaleParts parts;
  std::size_t start = 0;
  // The test is <= so that an empty last part is still visited. For "pt_BR" (size 5) the first
  // part ends at 2 and the second starts at 3 and ends at 5; start then becomes 6 and the loop
  // stops.
  for (int index = 0; start <= locale.size(); ++index) {
    const std::size_t end = std::min(locale.find_first_of("_-", start), locale.size());
    const std::string part = Lower(locale.substr(start, end - start));
    if (index == 0) {
      // Past the first part, length alone tells a script (four characters) from a region. The
      // first part of another length is kept as the region and later ones are dropped.
      parts.language = part;
    } else if (part.size() == 4) {
      parts.script = part;
    } else if (parts.region.empty()) {
      parts.region = part;
    }
    start = end + 1;
  }
  return parts;
}

SystemLanguage ChineseVariant(const LocaleParts& parts) {
  // The script outranks the region: "zh_Hans_HK" is simplified although "hk" alone would mean
  // traditional.
  if (parts.script == "hans") return SystemLanguage::ChineseSimplified;
  if (parts.script == "hant") return SystemLanguage::ChineseTraditional;
  if (parts.region == "cn" || parts.region == "sg") return SystemLanguage::ChineseSimplified;
  if (parts.region == "tw" || parts.region == "hk" || parts.region == "mo")
    return SystemLanguage::ChineseTraditional;
  return SystemLanguage::Chinese;
}

constexpr std::array<std::pair<std::string_view, SystemLanguage>, 9> kLanguageCodes{{
    {"en", SystemLanguage::English},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},
    {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian},
    {"es", SystemLanguage::Spanish},
}};

}  // namespace

std::string_view ToString(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::English: return "English";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
    case SystemLanguage::Italian: return "Italian";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::Portuguese: return "Portuguese";
    case SystemLanguage::Russian: return "Russian";
    case SystemLanguage::Spanish: return "Spanish";
    case SystemLanguage::Unknown: return "Unknown";
  }
  return "Unknown";
}

SystemLanguage LanguageFromLocale(std::string_view locale) {
  const LocaleParts parts = Split(locale);
  // "C.UTF-8" arrives here as "c", because Split has already cut the codeset.
  if (parts.language.empty() || parts.language == "c" || parts.language == "posix")
    return SystemLanguage::English;
  if (parts.language == "zh") return ChineseVariant(parts);
  for (const auto& [code, language] : kLanguageCodes)
    if (parts.language == code) return language;
  return SystemLanguage::Unknown;
}

SystemLanguage LanguageFromEnvironment() {
  // The first variable that is set and not empty decides, even if its language turns out to be
  // Unknown; later ones are not tried.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return LanguageFromLocale(value);
  }
  const char* list = std::getenv("LANGUAGE");
  if (list && *list) {
    const std::string_view entries(list);
    // Only the first entry counts: "de:fr" gives German. Without a colon, find returns npos and
    // substr takes the whole list.
    return LanguageFromLocale(entries.substr(0, entries.find(':')));
  }
  return SystemLanguage::English;
}

}  // namespace eng
