/*
 * Builds the translation data on first use and answers lookups from it. Instance creates the
 * single Lang and runs Init, which takes the code from the device language, then reads the text
 * table with its font, and last the language names. A part that is missing or malformed is left
 * empty, and translate then falls back to the key itself. Tr and TrFormat go through Instance, so
 * the first call to either may trigger the loading.
 */
#include "ui/lang.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/device/device.h"
#include "platform/storage/assets.h"

namespace cub {
namespace {

std::unique_ptr<Lang>& Slot() {
  static std::unique_ptr<Lang> lang;
  return lang;
}

const eng::ResetOnNewProcess kReset{"Lang", [] { Lang::Reset(); }};

std::optional<nlohmann::json> ReadJsonAsset(const std::string& path) {
  auto text = eng::Assets::LoadText(path);
  if (!text) return std::nullopt;
  // With exceptions switched off, malformed text gives a discarded value, which the next test
  // turns into nullopt.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    eng::Log::Warning("Lang: {} is not a JSON object; ignored", path);
    return std::nullopt;
  }
  return j;
}

}  // namespace

Lang& Lang::Instance() {
  if (!Slot()) {
    Slot().reset(new Lang());
    Slot()->Init();
  }
  return *Slot();
}

void Lang::Reset() { Slot().reset(); }

std::string Lang::CodeFor(eng::SystemLanguage language) {
  switch (language) {
    case eng::SystemLanguage::Chinese:
    case eng::SystemLanguage::ChineseSimplified:
    case eng::SystemLanguage::ChineseTraditional:
      return "cn";
    default:
      return "en";
  }
}

const std::vector<std::string>& Lang::Codes() {
  static const std::vector<std::string> codes{"en", "cn"};
  return codes;
}

void Lang::Init() {
  _language = CodeFor(eng::Device::Language());
  const std::string table = "Lang/" + _language;
  if (auto j = ReadJsonAsset(table)) {
    if (auto items = j->find("items"); items != j->end() && items->is_array()) {
      int skipped = 0;
      for (const auto& item : *items) {
        // For an item that is not an object both iterators become item.end(), so the test below
        // rejects it before either is dereferenced.
        const auto k = item.is_object() ? item.find("key") : item.end();
        const auto v = item.is_object() ? item.find("value") : item.end();
        if (k == item.end() || v == item.end() || !k->is_string() || !v->is_string()) {
          ++skipped;
          continue;
        }
        auto key = k->get<std::string>();
        // emplace refuses a key that is already present, so the first of two duplicates wins and
        // keyOrder_ lists the key once. The key is copied into the map, which leaves it free to be
        // moved afterwards.
        if (localizedText.emplace(key, v->get<std::string>()).second) keyOrder_.push_back(std::move(key));
      }
      if (skipped) eng::Log::Warning("Lang: {} entries of {} are not a key and a value text; skipped", skipped, table);
    }
    if (auto font = j->find("fontPath"); font != j->end() && font->is_string()) {
      Font = FontAsset(font->get<std::string>());
      if (!Font) eng::Log::Warning("Lang: no font {} for {}", font->get<std::string>(), table);
    }
  }
  auto names = ReadJsonAsset("Lang/name/" + _language);
  if (!names) names = ReadJsonAsset("Lang/name/en");
  if (names)
    if (auto list = names->find("names"); list != names->end() && list->is_array())
      for (const auto& n : *list)
        if (n.is_string()) _langNames.push_back(n.get<std::string>());
}

std::string Lang::translate(std::string_view key) const {
  auto it = localizedText.find(key);
  return it == localizedText.end() ? std::string(key) : it->second;
}

bool Lang::Has(std::string_view key) const { return localizedText.find(key) != localizedText.end(); }

std::vector<std::string> Lang::Keys() const { return keyOrder_; }

std::string Tr(std::string_view key) { return Lang::Instance().translate(key); }

std::string TrFormat(std::string_view key, std::initializer_list<std::string_view> args) {
  std::string out = Tr(key);
  std::size_t i = 0;
  for (std::string_view arg : args) {
    const std::string mark = "{" + std::to_string(i++) + "}";
    // The search resumes after the inserted text, so an argument that contains its own mark does
    // not loop for ever. Marks brought in by an earlier argument are still replaced by later ones:
    // "{0}" with the arguments "{1}" and "x" ends as "x".
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + arg.size()))
      out.replace(at, mark.size(), arg);
  }
  return out;
}

std::optional<eng::FontFamily> FontAsset(std::string_view path) {
  if (path == "Fonts/DejaVuSans" || path == "new") return eng::FontFamily::DejaVuSans;
  if (path == "Fonts/WenQuanYiMicroHei") return eng::FontFamily::WenQuanYiMicroHei;
  return std::nullopt;
}

}  // namespace cub
