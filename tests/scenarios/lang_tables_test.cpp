// The language tables against the game: every text the code or the content shows through the
// translation service has an entry in both tables, and the Chinese one is Chinese. A text
// missing from a table shows in English to a Chinese player; this finds it first.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/render/fonts.h"
#include "scenarios/scenario.h"
#include "ui/lang.h"
#include "ui/lang_text.h"

namespace {

namespace fs = std::filesystem;

struct Table {
  std::string fontPath;
  std::vector<std::pair<std::string, std::string>> items;
  std::set<std::string> keys;
};

Table ReadTable(const std::string& code) {
  std::ifstream in(fs::path(CUBRESCUE_SOURCE_DIR) / "assets/Lang" / (code + ".json"));
  std::stringstream text;
  text << in.rdbuf();
  const auto j = nlohmann::json::parse(text.str(), nullptr, false);
  Table t;
  if (j.is_discarded()) {
    ADD_FAILURE() << "Lang/" << code << " is not JSON";
    return t;
  }
  t.fontPath = j.value("fontPath", "");
  for (const auto& item : j.at("items")) {
    t.items.emplace_back(item.at("key").get<std::string>(), item.at("value").get<std::string>());
    EXPECT_TRUE(t.keys.insert(t.items.back().first).second) << "Lang/" << code << " repeats " << t.items.back().first;
  }
  return t;
}

bool HasLetter(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const char32_t c = eng::NextCodePoint(s, i);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || eng::IsCjk(c)) return true;
  }
  return false;
}

bool HasCjk(std::string_view s) {
  for (std::size_t i = 0; i < s.size();)
    if (eng::IsCjk(eng::NextCodePoint(s, i))) return true;
  return false;
}

// A C++ string literal's text with its escapes (\n, \", \\) undone.
std::string Unescape(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    const char c = s[++i];
    out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
  }
  return out;
}

// Keys the code passes to the translation calls as literals.
std::map<std::string, std::string> KeysInSource() {
  const std::regex call(R"re(\b(?:Tr|TrFormat|LangTranslate\([^,()]+,)\(?\s*"((?:[^"\\]|\\.)*)")re");
  std::map<std::string, std::string> keys;  // key -> first place
  const fs::path src = fs::path(CUBRESCUE_SOURCE_DIR) / "src";
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      for (std::sregex_iterator m(line.begin(), line.end(), call), end; m != end; ++m)
        keys.emplace(Unescape((*m)[1].str()), fs::relative(entry.path(), src).string() + ":" + std::to_string(n));
  }
  return keys;
}

TEST(LangTables, BothTablesHoldTheSameKeysAndEveryChineseTextIsChinese) {
  const Table en = ReadTable("en"), cn = ReadTable("cn");
  ASSERT_FALSE(en.items.empty());
  EXPECT_EQ(en.keys, cn.keys);
  EXPECT_EQ(cub::FontAsset(en.fontPath), eng::FontFamily::DejaVuSans);
  EXPECT_EQ(cub::FontAsset(cn.fontPath), eng::FontFamily::WenQuanYiMicroHei);
  for (const auto& [key, value] : en.items) EXPECT_EQ(value, key) << "the English text is its own key";
  for (const auto& [key, value] : cn.items) EXPECT_TRUE(HasCjk(value)) << "not translated: " << key;
}

TEST(LangTables, EveryKeyTheCodeTranslatesIsInBothTables) {
  const Table en = ReadTable("en"), cn = ReadTable("cn");
  const auto keys = KeysInSource();
  EXPECT_FALSE(keys.empty());
  for (const auto& [key, where] : keys) {
    EXPECT_TRUE(en.keys.count(key)) << where << ": \"" << key << "\" is not in Lang/en";
    EXPECT_TRUE(cn.keys.count(key)) << where << ": \"" << key << "\" is not in Lang/cn";
  }
}

// Builds the game scene and every template in Chinese and collects the texts their LangText
// and CustomLangText components were made with.
TEST(LangTables, EveryTextTheContentTranslatesIsInBothTables) {
  const Table en = ReadTable("en"), cn = ReadTable("cn");
  eng::Device::SetLanguageOverride(eng::SystemLanguage::ChineseSimplified);
  cub::Lang::Reset();
  {
    cub::test::Scenario s(1);
    s.Frames(2);
    for (const std::string& path : eng::Templates::Paths()) s.world().Instantiate(path);
    std::map<std::string, std::string> found;  // text -> object
    for (auto* t : s.world().FindObjectsOfType<cub::LangText>(true)) found.emplace(t->sourceText, t->object().name());
    for (auto* t : s.world().FindObjectsOfType<cub::CustomLangText>(true)) found.emplace(t->sourceText, t->object().name());
    EXPECT_TRUE(found.count("Moves")) << "the level screen's texts are translated";
    for (const auto& [text, object] : found) {
      if (!HasLetter(text)) continue;  // numbers and empty labels filled in later
      EXPECT_TRUE(en.keys.count(text)) << object << ": \"" << text << "\" is not in Lang/en";
      EXPECT_TRUE(cn.keys.count(text)) << object << ": \"" << text << "\" is not in Lang/cn";
    }
  }
  eng::Device::SetLanguageOverride(std::nullopt);
  cub::Lang::Reset();
}

}  // namespace
