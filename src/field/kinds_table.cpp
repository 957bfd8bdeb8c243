/*
 * Turns a JSON list into the process-wide table of bubble kinds, where an entry's position is its
 * code. The look-ups all go through items(), so the first one may read the asset. Loading checks
 * entries one by one, then the chains of shells across the whole table, and only then replaces the
 * shared state. A bad entry becomes a fallback bubble, and a text that cannot be used gives the
 * built-in table. Pointers handed out lead into the shared vector, so a later load, SetItems or
 * Reset leaves them dangling.
 */
#include "field/kinds_table.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/storage/assets.h"

namespace cub {
namespace {

using nlohmann::json;

struct TableState {
  std::vector<ItemKind> items;
  // Kept apart from items so that an empty table given to SetItems counts as loaded and does not
  // set off a read of the asset.
  bool loaded = false;
};

TableState& S() {
  static TableState state;
  return state;
}

const eng::ResetOnNewProcess kReset{"LevelEditorBase", [] { LevelEditorBase::Reset(); }};

std::string SpriteFor(ItemColor color) {
  std::string name = "ball_" + ToString(color);
  // BLUE gives "ball_blue". The cast is needed because std::tolower is undefined for negative char
  // values.
  for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  return name;
}

// What a bad entry becomes: it keeps its code, and a plain bubble of a random level colour
// keeps any level that uses the code playable.
ItemKind FallbackKind() { return ItemKind("ball_rainbow", ItemColor::random, ItemTypes::Simple); }

// Used when the data file cannot be read at all: the empty cell, the six plain colours under
// codes 1 to 6 and the random colour under 7. Levels using other codes then fail to load with
// a message naming the code.
std::vector<ItemKind> BuiltInTable() {
  // The one default entry takes index 0, so each colour pushed after it lands at its own enum
  // value: BLUE at 1, ORANGE at 6, and the fallback at 7.
  std::vector<ItemKind> table(1);
  for (int c = int(ItemColor::BLUE); c <= int(ItemColor::ORANGE); ++c)
    table.emplace_back(SpriteFor(ItemColor(c)), ItemColor(c), ItemTypes::Simple);
  table.push_back(FallbackKind());
  return table;
}

// Reads one entry; returns the reason when it is bad.
class EntryReader {
 public:
  EntryReader(const json& entry, std::size_t tableSize) : e_(entry), size_(tableSize) {}

  // Stops at the first problem, when kind may already be partly filled, so the caller must discard
  // it on an error. Fields that are absent and optional keep the defaults of ItemKind.
  std::optional<std::string> Read(ItemKind& kind) {
    if (!e_.is_object()) return "not a JSON object";
    for (auto it = e_.begin(); it != e_.end(); ++it)
      if (!IsKnownKey(it.key())) unknown_.push_back(it.key());
    if (auto err = Text("sprite", true, kind.sprite)) return err;
    if (auto err = Enum("color", true, ItemColorFromName, kind.color)) return err;
    if (auto err = Enum("itemType", true, ItemTypesFromName, kind.itemType)) return err;
    if (auto err = Enum("powerUp", false, PowerupsFromName, kind.powerUp)) return err;
    if (auto err = Text("prefab", false, kind.prefab)) return err;
    if (auto err = Enum("applyingPrefab", false, ApplyingPrefabTypesFromName, kind.applyingPrefab))
      return err;
    if (auto err = Text("onDestroyEffect", false, kind.onDestroyEffect)) return err;
    if (auto err = Int("appearBallAfterDestroyNum", kind.appearBallAfterDestroyNum)) return err;
    if (auto err = Int("score", kind.score)) return err;
    // A bubble scores its place in the destruction run (up to 770) times half its kind's
    // score. With at most kMaxMoves shots a level holds at most 14 full runs of 770, so a
    // score of 500 keeps the level's total near 1e9, well inside a 32-bit score.
    if (kind.score < 0 || kind.score > ItemKind::kMaxScore)
      return fmt::format("\"score\" {} is outside 0 to {}", kind.score, ItemKind::kMaxScore);
    // Comes last because it compares fields with each other and needs them all read.
    return Consistency(kind);
  }

  const std::vector<std::string>& unknownKeys() const { return unknown_; }

 private:
  // "code" and "name" are listed although Read takes no value from them; without them here,
  // entries that have them would be reported for unknown fields.
  static bool IsKnownKey(std::string_view key) {
    static constexpr std::string_view kKeys[] = {
        "code",   "name",           "sprite",          "color",
        "itemType", "powerUp",      "prefab",          "applyingPrefab",
        "onDestroyEffect", "appearBallAfterDestroyNum", "score"};
    if (!key.empty() && key.front() == '_') return true;  // comments
    for (auto k : kKeys)
      if (k == key) return true;
    return false;
  }

  std::optional<std::string> Text(const char* key, bool required, std::string& out) {
    auto it = e_.find(key);
    if (it == e_.end()) {
      if (required) return fmt::format("\"{}\" is missing", key);
      return std::nullopt;
    }
    if (!it->is_string()) return fmt::format("\"{}\" is not a text", key);
    out = it->get<std::string>();
    // Only a required text must have content; an optional one may be empty, which means the same
    // as leaving it out.
    if (required && out.empty()) return fmt::format("\"{}\" is empty", key);
    return std::nullopt;
  }

  // E is deduced from both fromName and out, so pairing a name function with a field of another
  // enumeration does not compile.
  template <class E>
  std::optional<std::string> Enum(const char* key, bool required,
                                  std::optional<E> (*fromName)(std::string_view), E& out) {
    auto it = e_.find(key);
    if (it == e_.end()) {
      if (required) return fmt::format("\"{}\" is missing", key);
      return std::nullopt;
    }
    if (!it->is_string()) return fmt::format("\"{}\" is not a name", key);
    const auto name = it->get<std::string>();
    auto value = fromName(name);
    if (!value) return fmt::format("unknown {} \"{}\"", key, name);
    out = *value;
    return std::nullopt;
  }

  std::optional<std::string> Int(const char* key, std::int32_t& out) {
    auto it = e_.find(key);
    if (it == e_.end()) return std::nullopt;
    if (!it->is_number_integer()) return fmt::format("\"{}\" is not a whole number", key);
    // Fetched as 64 bits so that 3000000000 reaches the range check whole instead of being cut to
    // 32 bits first.
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
      return fmt::format("\"{}\" is out of range", key);
    out = std::int32_t(v);
    return std::nullopt;
  }

  std::optional<std::string> Consistency(const ItemKind& kind) const {
    const bool extra = kind.itemType == ItemTypes::Extra;
    if (extra && kind.powerUp == Powerups::NONE) return "an Extra kind needs a powerUp";
    if (!extra && kind.powerUp != Powerups::NONE) return "only Extra kinds carry a powerUp";
    const auto next = kind.appearBallAfterDestroyNum;
    if (next != 0 && kind.itemType != ItemTypes::Breakable)
      return "only Breakable kinds open into another kind";
    // The bound is the length of the whole list, so a shell may open into an entry that comes
    // later and is not read yet. In a list of 5, codes 1 to 4 are accepted, and 0 means it opens
    // into nothing. The test for negative values must precede the cast to an unsigned type.
    if (next < 0 || std::size_t(next) >= size_)
      return fmt::format("appearBallAfterDestroyNum {} is not a code of the table (0 to {})", next,
                         size_ - 1);
    return std::nullopt;
  }

  const json& e_;
  std::size_t size_;
  std::vector<std::string> unknown_;
};

// A shell that opens into itself, directly or through other shells, never opens.
bool OpensInALoop(const std::vector<ItemKind>& table, std::size_t start) {
  std::size_t at = start;
  // The step limit ends walks that enter a loop without coming back to start: with 1 to 2, 2 to 3
  // and 3 to 2, a walk from 1 never meets 1 again. Running out of steps therefore also counts as a
  // loop.
  for (std::size_t steps = 0; steps <= table.size(); ++steps) {
    const ItemKind& k = table[at];
    if (k.itemType != ItemTypes::Breakable || k.appearBallAfterDestroyNum <= 0) return false;
    at = std::size_t(k.appearBallAfterDestroyNum);
    if (at == start) return true;
  }
  return true;
}

// Gaps are only logged and the table stays in use. A fallback kind is Simple but has colour
// random, so it does not hide a missing plain colour.
void WarnAboutGaps(std::string_view source) {
  for (int c = int(ItemColor::BLUE); c <= int(ItemColor::ORANGE); ++c) {
    if (!LevelEditorBase::FindSimple(ItemColor(c)))
      eng::Log::Warning("Kinds table \"{}\": no Simple kind of colour {}", source,
                        ToString(ItemColor(c)));
  }
  for (int p = int(Powerups::FIRE); p <= int(Powerups::TRIPLE); ++p) {
    if (!LevelEditorBase::FindExtra(Powerups(p)))
      eng::Log::Warning("Kinds table \"{}\": no Extra kind for power-up {}", source,
                        ToString(Powerups(p)));
  }
}

// Replaces whatever table was there and marks it loaded, so later look-ups do not try the failed
// source again.
void UseBuiltIn(std::string_view source, std::string_view reason) {
  S().items = BuiltInTable();
  S().loaded = true;
  eng::Log::Error("Kinds table \"{}\": {}; using the built-in plain kinds (codes 0 to {})", source,
                  reason, S().items.size() - 1);
}

}  // namespace

const std::vector<ItemKind>& LevelEditorBase::items() {
  if (!S().loaded) LoadFromAssets();
  return S().items;
}

const ItemKind* LevelEditorBase::At(int code) {
  const auto& table = items();
  if (code < 0 || std::size_t(code) >= table.size()) return nullptr;
  return &table[std::size_t(code)];
}

// With several Simple kinds of one colour the first in table order wins, so the order of entries
// matters.
const ItemKind* LevelEditorBase::FindSimple(ItemColor color) {
  for (const auto& k : items())
    if (k.itemType == ItemTypes::Simple && k.color == color) return &k;
  return nullptr;
}

const ItemKind* LevelEditorBase::FindExtra(Powerups powerUp) {
  for (const auto& k : items())
    if (k.itemType == ItemTypes::Extra && k.powerUp == powerUp) return &k;
  return nullptr;
}

// True means the list itself was usable, even if some entries were replaced by fallbacks; false
// means the built-in table is now in use.
bool LevelEditorBase::LoadFromText(std::string_view text, std::string_view source) {
  const json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    UseBuiltIn(source, "the text is not valid JSON");
    return false;
  }
  const auto list = doc.is_object() ? doc.find("items") : doc.end();
  // An empty list is refused as well, so an accepted table has at least code 0.
  if (list == doc.end() || !list->is_array() || list->empty()) {
    UseBuiltIn(source, "no \"items\" list");
    return false;
  }

  // Sized in advance with default kinds: entry 0 is skipped below and stays the empty cell, and
  // every other kind is stored at its own position.
  std::vector<ItemKind> table(list->size());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    // A missing "code" passes silently. An entry at position 3 that says 5 is reported and remains
    // 3.
    if (auto code = entry.is_object() ? entry.find("code") : entry.end();
        code != entry.end() && !(code->is_number_integer() && code->get<std::int64_t>() == std::int64_t(i)))
      eng::Log::Warning("Kinds table \"{}\", entry {}: its \"code\" {} is not its position; the "
                        "position counts",
                        source, i, code->dump());
    if (i == 0) {
      // Code 0 is the empty cell whatever the entry says.
      if (entry.is_object() && (entry.contains("color") || entry.contains("itemType")))
        eng::Log::Warning("Kinds table \"{}\", entry 0: entry 0 is always the empty cell; its "
                          "fields are ignored",
                          source);
      continue;
    }
    EntryReader reader(entry, list->size());
    ItemKind kind;
    if (auto err = reader.Read(kind)) {
      eng::Log::Error("Kinds table \"{}\", entry {}: {}; using a plain bubble of a random level "
                      "colour",
                      source, i, *err);
      kind = FallbackKind();
    } else {
      for (const auto& key : reader.unknownKeys())
        eng::Log::Warning("Kinds table \"{}\", entry {}: unknown field \"{}\" ignored", source, i,
                          key);
    }
    table[i] = std::move(kind);
  }
  // Runs after all entries are read, since a chain may lead forward. Replacements take effect at
  // once: if 2 and 3 open into each other, 2 becomes a plain bubble, and 3 then ends at a Simple
  // kind and is kept.
  for (std::size_t i = 1; i < table.size(); ++i) {
    if (!OpensInALoop(table, i)) continue;
    eng::Log::Error("Kinds table \"{}\", entry {}: its shell opens into itself again; using a "
                    "plain bubble of a random level colour",
                    source, i);
    table[i] = FallbackKind();
  }

  // The table must be stored and marked loaded before WarnAboutGaps, whose look-ups go through
  // items() and would otherwise start another load.
  S().items = std::move(table);
  S().loaded = true;
  WarnAboutGaps(source);
  return true;
}

bool LevelEditorBase::LoadFromAssets() {
  const eng::FileRead read = eng::Assets::ReadText(kAssetPath, kMaxTextBytes);
  if (!read.ok()) {
    UseBuiltIn(kAssetPath, read.status == eng::ReadStatus::Missing ? "the asset is missing" : read.error);
    return false;
  }
  return LoadFromText(read.bytes, kAssetPath);
}

// Takes the table as given: neither the entry checks nor the loop check of LoadFromText runs on
// it.
void LevelEditorBase::SetItems(std::vector<ItemKind> items) {
  S().items = std::move(items);
  S().loaded = true;
}

// The next look-up after this reads the asset again.
void LevelEditorBase::Reset() {
  S().items.clear();
  S().loaded = false;
}

}  // namespace cub
