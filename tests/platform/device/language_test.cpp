/*
 * Checks how a locale name becomes one of the engine's languages, which environment variable
 * supplies that name, and how Device lets an override take its place. The first tests call the
 * conversion functions directly; the last goes through Device, whose state is shared by the
 * process and therefore has to be reset. Languages are mostly compared by their text names, so
 * that a failure prints something readable.
 */
#include "platform/device/language.h"

#include <gtest/gtest.h>

#include "support/env_guard.h"
#include "platform/device/device.h"

namespace {

using eng::SystemLanguage;

TEST(LanguageTest, LocaleNamesMapToTheEngineLanguages) {
  // The language code must match as a whole, so "zhx" is not Chinese, while letter case and the
  // choice of "_" or "-" do not matter. For Chinese, the script is looked at first and the region
  // second; a bare "zh" stays the general Chinese. Codeset and modifier suffixes have no
  // influence. An empty name, "C" and "POSIX" mean English, but a real language outside the set,
  // such as "nl", gives Unknown.
  const std::vector<std::pair<const char*, SystemLanguage>> cases{
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_Hans_HK", SystemLanguage::ChineseSimplified},  // the script decides over the region
      {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
      {"zh_HK.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh_MO", SystemLanguage::ChineseTraditional},
      {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"ZH_cn.utf8", SystemLanguage::ChineseSimplified},
      {"en_US.UTF-8", SystemLanguage::English},
      {"en", SystemLanguage::English},
      {"C", SystemLanguage::English},
      {"C.UTF-8", SystemLanguage::English},
      {"POSIX", SystemLanguage::English},
      {"", SystemLanguage::English},
      {"fr_FR@euro", SystemLanguage::French},
      {"de_DE.UTF-8", SystemLanguage::German},
      {"es_419", SystemLanguage::Spanish},
      {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"ko_KR", SystemLanguage::Korean},
      {"ru_RU.KOI8-R", SystemLanguage::Russian},
      {"pt_BR", SystemLanguage::Portuguese},
      {"it_IT", SystemLanguage::Italian},
      {"nl_NL.UTF-8", SystemLanguage::Unknown},
      {"zhx", SystemLanguage::Unknown},
  };
  for (const auto& [locale, expected] : cases)
    EXPECT_EQ(eng::ToString(eng::LanguageFromLocale(locale)), eng::ToString(expected)) << locale;
}

TEST(LanguageTest, NamesAreTheOnesTheGameCompares) {
  EXPECT_EQ(eng::ToString(SystemLanguage::Chinese), "Chinese");
  EXPECT_EQ(eng::ToString(SystemLanguage::ChineseSimplified), "ChineseSimplified");
  EXPECT_EQ(eng::ToString(SystemLanguage::ChineseTraditional), "ChineseTraditional");
  EXPECT_EQ(eng::ToString(SystemLanguage::English), "English");
  EXPECT_EQ(eng::ToString(SystemLanguage::Unknown), "Unknown");
}

TEST(LanguageTest, EnvironmentIsReadInLocalePrecedenceOrder) {
  // A nullptr leaves the variable unset, while "" sets it to an empty text; the two must lead to
  // the same result.
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
    SystemLanguage expected;
  };
  // The order is LC_ALL, LC_MESSAGES, LANG, then LANGUAGE. LANGUAGE counts only when the other
  // three give nothing: with LANG set to "C" the answer is English even though LANGUAGE says
  // zh_CN. Of a list such as "zh_CN:en_US" the first entry is taken.
  const std::vector<Case> cases{
      {"zh_TW.UTF-8", "fr_FR", "de_DE", "ja", SystemLanguage::ChineseTraditional},
      {nullptr, "fr_FR", "de_DE", "ja", SystemLanguage::French},
      {"", "", "de_DE.UTF-8", "ja", SystemLanguage::German},  // empty counts as unset
      {nullptr, nullptr, nullptr, "zh_CN:en_US", SystemLanguage::ChineseSimplified},
      {nullptr, nullptr, "C", "zh_CN", SystemLanguage::English},
      {nullptr, nullptr, nullptr, nullptr, SystemLanguage::English},
  };
  for (const auto& c : cases) {
    // Made anew for each case, since values left from the case before would decide the nullptr
    // cases.
    test::EnvGuard env{"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
    if (c.lcAll) test::EnvGuard::Set("LC_ALL", c.lcAll);
    if (c.lcMessages) test::EnvGuard::Set("LC_MESSAGES", c.lcMessages);
    if (c.lang) test::EnvGuard::Set("LANG", c.lang);
    if (c.language) test::EnvGuard::Set("LANGUAGE", c.language);
    EXPECT_EQ(eng::ToString(eng::LanguageFromEnvironment()), eng::ToString(c.expected))
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-") << " " << (c.language ? c.language : "-");
  }
}

TEST(LanguageTest, OverrideWinsUntilCleared) {
  test::EnvGuard env{"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  test::EnvGuard::Set("LANG", "zh_CN.UTF-8");
  // Comes after LANG is set, so that no language or override from an earlier test can answer.
  eng::Device::Reset();
  EXPECT_EQ(eng::Device::Language(), SystemLanguage::ChineseSimplified);
  eng::Device::SetLanguageOverride(SystemLanguage::English);
  EXPECT_EQ(eng::Device::Language(), SystemLanguage::English);
  eng::Device::SetLanguageOverride(std::nullopt);
  EXPECT_EQ(eng::Device::Language(), SystemLanguage::ChineseSimplified);
  eng::Device::SetLanguageOverride(SystemLanguage::German);
  // Reset drops an override just as nullopt does, which also leaves none behind for later tests.
  eng::Device::Reset();
  EXPECT_EQ(eng::Device::Language(), SystemLanguage::ChineseSimplified);
}

}  // namespace
