/*
 * Checks how the device language picks a text table and how its strings, fonts and pictures reach
 * the lookup functions and the widgets. Each case reads small JSON tables from a temporary folder
 * set as the assets' base root, so it can replace or delete a table first. Speak switches the
 * device language and resets the process state, and the next use of Lang then works from the
 * tables as they are on disk. A table changed in the middle of a case therefore needs another
 * Speak before it is seen. Widget cases call Speak first and add the language component
 * afterwards.
 */
#include "ui/lang.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/storage/assets.h"
#include "ui/lang_text.h"
#include "ui/registe_api.h"

namespace {

namespace fs = std::filesystem;
using eng::SystemLanguage;

// Small tables of our own over the shipped assets, so the cases do not depend on the game's texts.
class LangTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ProcessState::ResetAll();
    // mkdtemp overwrites the six X characters in place, so the string must be writable and holds
    // the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "cubrescue-lang-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
    overlay = pattern;
    Put("Lang/en.json", R"({"fontPath":"Fonts/DejaVuSans","items":[{"key":"Play","value":"Play"}]})");
    // Play is listed twice and Full has no English entry. The cases on duplicate and missing keys
    // rely on both.
    Put("Lang/cn.json", R"({"fontPath":"Fonts/WenQuanYiMicroHei","items":[{"key":"Play","value":"开始"},)"
                        R"({"key":"Full","value":"已满"},{"key":"Play","value":"second"}]})");
    // Only the English list of names is written here, which leaves Chinese to fall back on it
    // until a case adds its own.
    Put("Lang/name/en.json", R"({"names":["English","Chinese"]})");
    eng::Assets::SetBaseRoot(overlay);
    eng::Log::SetStderrLevel(eng::LogLevel::Error);  // the warnings of broken tables are expected
  }
  // The base root, the language override and the loaded table outlive the fixture, so they are
  // reset here to keep them out of the next test. The error_code overload keeps a failed delete
  // from throwing.
  void TearDown() override {
    eng::Assets::Reset();
    eng::Device::Reset();
    cub::Lang::Reset();
    std::error_code ec;
    fs::remove_all(overlay, ec);
  }
  // Creates the folders on the way and replaces an existing file. The stream is a temporary that
  // closes at the end of its statement, so the text is on disk before the next read.
  void Put(const std::string& path, const std::string& text) {
    fs::create_directories((overlay / path).parent_path());
    std::ofstream(overlay / path) << text;
  }
  void Speak(SystemLanguage l) {
    eng::Device::SetLanguageOverride(l);
    eng::ProcessState::ResetAll();
  }
  // The world owns the object, so the reference is good while the fixture lives. The text is the
  // translation key and must be set before a language component is added. The 40 height lets a
  // later change to 64 show.
  eng::Text& TextWidget(std::string text) {
    eng::Object& o = world.CreateObject("Label");
    eng::RectOf(o).SetSizeDelta({200, 40});
    auto& t = o.AddComponent<eng::Text>();
    t.text = std::move(text);
    t.fontSize = 30;
    return t;
  }

  fs::path overlay;
  eng::World world;
};

TEST_F(LangTest, ChineseInAnyScriptIsCnAndEveryOtherLanguageEn) {
  struct Case { SystemLanguage device; const char* code; const char* play; };
  for (const Case& c : {Case{SystemLanguage::ChineseTraditional, "cn", "开始"},
                        Case{SystemLanguage::ChineseSimplified, "cn", "开始"}, Case{SystemLanguage::Chinese, "cn", "开始"},
                        Case{SystemLanguage::French, "en", "Play"}, Case{SystemLanguage::Unknown, "en", "Play"}}) {
    Speak(c.device);
    EXPECT_EQ(cub::Lang::Instance().Language(), c.code) << eng::ToString(c.device);
    EXPECT_EQ(cub::Tr("Play"), c.play) << eng::ToString(c.device);
  }
}

TEST_F(LangTest, AMissingKeyIsShownUnchangedAndTheFirstEntryOfAKeyWins) {
  Speak(SystemLanguage::English);
  // Full exists only in the Chinese table, so English returns the key itself, and Has tells that
  // apart from a real translation.
  EXPECT_EQ(cub::Tr("Full"), "Full");
  EXPECT_FALSE(cub::Lang::Instance().Has("Full"));
  Speak(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(cub::Tr("Full"), "已满");
  EXPECT_EQ(cub::Tr("Play"), "开始");
  // Three entries give two keys, in table order, because the second Play is dropped.
  EXPECT_EQ(cub::Lang::Instance().Keys(), (std::vector<std::string>{"Play", "Full"}));
}

TEST_F(LangTest, FontAndLanguageNamesComeFromTheTablesWithTheEnglishNamesAsFallback) {
  Speak(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(cub::Lang::Instance().Font, eng::FontFamily::WenQuanYiMicroHei);
  EXPECT_EQ(cub::Lang::Instance().LangNames(), (std::vector<std::string>{"English", "Chinese"}));
  Put("Lang/name/cn.json", R"({"names":["英语","中文"]})");
  Put("Lang/cn.json", R"({"fontPath":"Fonts/NoSuchFont","items":[]})");
  // The capture starts before Speak because the font warning comes while the new table is loaded.
  eng::LogCapture log;
  Speak(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(cub::Lang::Instance().LangNames(), (std::vector<std::string>{"英语", "中文"}));
  EXPECT_EQ(cub::Lang::Instance().Font, std::nullopt);
  EXPECT_TRUE(log.Contains("no font Fonts/NoSuchFont"));
}

TEST_F(LangTest, ABrokenOrMissingTableTranslatesNothingAndSaysWhy) {
  // The text breaks off inside a string, so it cannot be parsed and even its font path is lost.
  Put("Lang/cn.json", R"({"fontPath": "Fonts/WenQu)");
  eng::LogCapture log;
  Speak(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(cub::Tr("Play"), "Play");
  EXPECT_TRUE(log.Contains("Lang/cn is not a JSON object"));
  fs::remove(overlay / "Lang/en.json");
  log.Clear();
  Speak(SystemLanguage::English);
  EXPECT_EQ(cub::Tr("Play"), "Play");
  EXPECT_TRUE(log.Contains("Lang/en"));
}

TEST_F(LangTest, TrFormatPutsTheArgumentsIntoTheTranslation) {
  Put("Lang/cn.json", R"({"items":[{"key":"Level {0}","value":"第 {0} 关"},{"key":"{1} of {0}","value":"{0} 中的 {1}"}]})");
  Speak(SystemLanguage::ChineseSimplified);
  EXPECT_EQ(cub::TrFormat("Level {0}", {"12"}), "第 12 关");
  // The numbers choose the arguments, not their order in the key: {0} is 5 and {1} is 3, so the
  // Chinese text, which names {0} first, reads 5 before 3.
  EXPECT_EQ(cub::TrFormat("{1} of {0}", {"5", "3"}), "5 中的 3");
  // Without a translation the key serves as the pattern, and a placeholder used twice is filled
  // twice.
  EXPECT_EQ(cub::TrFormat("Untranslated {0}{0}", {"x"}), "Untranslated xx");
}

TEST_F(LangTest, LangTextTranslatesItsTextAndAppliesOnlyItsLanguagesSizeRecord) {
  Speak(SystemLanguage::English);
  eng::Text& plain = TextWidget("Play");
  // No size records are given, so the font size stays at 30 and best fit stays off.
  auto& lt = plain.object().AddComponent<cub::LangText>();
  EXPECT_EQ(lt.sourceText, "Play");
  EXPECT_EQ(plain.fontSize, 30);
  EXPECT_FALSE(plain.resizeTextForBestFit);
  EXPECT_EQ(plain.fontFamily, eng::FontFamily::DejaVuSans) << "English texts get the Latin font";

  Speak(SystemLanguage::ChineseSimplified);
  eng::Text& sized = TextWidget("Play");
  // The records are assigned after AddComponent, yet must be there when the component applies
  // them, so both steps sit inside one Build.
  world.Build([&] {
    auto& l = sized.object().AddComponent<cub::LangText>();
    // The English record is skipped and the first Chinese one wins, giving size 44 and height 64.
    // The last record would show up as size 1.
    l.langConfigs = {{"en", true, 10, 10}, {"cn", true, 44, 64}, {"cn", false, 1, 1}};
    return 0;
  });
  EXPECT_EQ(sized.text, "开始");
  EXPECT_TRUE(sized.resizeTextForBestFit);
  EXPECT_EQ(sized.fontSize, 44);
  // Only the height comes from the record: 200 by 40 becomes 200 by 64.
  EXPECT_EQ(eng::RectOf(sized.object()).size(), (eng::Vec2{200, 64}));
  EXPECT_EQ(sized.fontFamily, eng::FontFamily::Auto) << "Chinese keeps the widget's font";
}

TEST_F(LangTest, CustomLangTextUsesTheLanguagesFontAndLangImageItsPicture) {
  Speak(SystemLanguage::ChineseSimplified);
  eng::Text& t = TextWidget("Full");
  world.Build([&] {
    t.object().AddComponent<cub::CustomLangText>().configs = {{"cn", false, 20, 0}};
    return 0;
  });
  EXPECT_EQ(t.text, "已满");
  EXPECT_EQ(t.fontSize, 20);
  EXPECT_EQ(t.fontFamily, eng::FontFamily::WenQuanYiMicroHei);
  EXPECT_EQ(t.font(), eng::FontFile::WenQuanYiMicroHei);

  auto en = std::make_shared<eng::Picture>();
  auto cn = std::make_shared<eng::Picture>();
  auto keep = std::make_shared<eng::Picture>();
  // Returns the picture an image ends up with. It starts with keep, so getting keep back means
  // LangImage found no entry for the language.
  auto picture = [&](std::vector<std::string> langs) {
    eng::Object& o = world.CreateObject("Logo");
    auto* img = &o.AddComponent<eng::Image>();
    img->sprite = keep;
    world.Build([&] {
      auto& li = o.AddComponent<cub::LangImage>();
      // The two lists are matched by position: cn at index 1 selects the second picture. With en
      // and fr nothing matches Chinese, and the image is left alone.
      li.language = std::move(langs);
      li.sprite = {en, cn};
      return 0;
    });
    return img->sprite;
  };
  EXPECT_EQ(picture({"en", "cn"}), cn);
  EXPECT_EQ(picture({"en", "fr"}), keep);
}

TEST_F(LangTest, LangTranslateWritesTheTranslationWithTheFont) {
  Speak(SystemLanguage::ChineseSimplified);
  eng::Text& t = TextWidget("");
  cub::RegisteApi::LangTranslate(t, "Play");
  EXPECT_EQ(t.text, "开始");
  EXPECT_EQ(t.fontFamily, eng::FontFamily::WenQuanYiMicroHei);
}

}  // namespace
