/*
 * Parses a level text line by line into a LevelDescription that the caller supplies. ForEachLine
 * hands each non-blank line to Reader, which treats it as a keyed line if it starts with a known
 * word and as a grid row otherwise. The first error stops the reading and travels back with its
 * line number. After the last line, Finish makes the checks that need the whole text and draws
 * colours if the grid named none. ReadModeLines is a separate, lenient pass that shares only the
 * small parsing helpers.
 */
#include "field/level_text_reader.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/random.h"

namespace cub {
namespace {

// Six colours exist (ItemColor BLUE to ORANGE).
constexpr std::int32_t kMaxColors = 6;

constexpr std::string_view kWhite = " \t\r\n\v\f";

// Returns a view into s, so the text behind it must outlive the result; a string of white space
// alone gives an empty view.
std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(kWhite);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kWhite) - first + 1);
}

// A decimal integer with an optional sign and surrounding white space, in 32-bit range.
std::optional<std::int32_t> ParseInt(std::string_view s) {
  s = Trim(s);
  // std::from_chars accepts a minus sign but no plus, so a plus is taken off by hand.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || s.front() == '+') return std::nullopt;
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Both tests are needed: "3000000000" fails by ec as out of range, while "12a" converts to 12
  // and fails because end stops at the "a".
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Bad input is quoted in messages only as a short prefix: a level line can be a megabyte of
// digits, and the message goes to the log and to the player.
std::string Quote(std::string_view s) {
  constexpr std::size_t kMax = 24;
  if (s.size() <= kMax) return std::string(s);
  // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the character's
  // first byte. If a three-byte character starts at byte 23, the cut goes from 24 to 23 and the
  // whole character is dropped.
  std::size_t cut = kMax;  // not inside a UTF-8 sequence: the message is shown as text
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return fmt::format("{}… ({} bytes)", s.substr(0, cut), s.size());
}

// Removes the word wherever it occurs: "LIMIT 0/40" without "LIMIT" is " 0/40". The word must not
// be empty, or the search would never move on.
std::string RemoveAll(std::string_view line, std::string_view word) {
  std::string out;
  for (std::size_t at = 0;;) {
    const auto hit = line.find(word, at);
    out.append(line.substr(at, hit == std::string_view::npos ? std::string_view::npos : hit - at));
    if (hit == std::string_view::npos) return out;
    at = hit + word.size();
  }
}

// Each character of separators splits on its own. Without dropEmpty, n separators give n + 1
// parts, so "a//b" on "/" has three and an empty string has one. The parts are views into s and
// must not outlive it.
std::vector<std::string_view> Split(std::string_view s, std::string_view separators,
                                    bool dropEmpty) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const auto end = s.find_first_of(separators, at);
    const auto part = s.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (!dropEmpty || !part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

// Calls f(number, line) for each line that is not blank, with a trailing CR removed, until f
// returns an error. Line numbers count every line, blank ones included, as an editor shows.
template <class F>
std::optional<LevelTextError> ForEachLine(std::string_view text, F&& f) {
  // Counted before the blank test, so skipped lines still move the numbers used in errors.
  int number = 0;
  for (auto line : Split(text, "\n", false)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (Trim(line).empty()) continue;
    if (auto err = f(number, line)) return err;
  }
  return std::nullopt;
}

enum class Key { Mode, Size, Limit, ColorLimit, Stars, Powerups };

// One keyed line's grammar. KeyLine is driven by this table, so a new key needs a row here and a
// case in its switch.
struct KeyForm {
  Key key;
  std::string_view word;
  std::string_view form;  // for messages
  int fields;             // fields the form has
  int firstRead;          // fields before this one are not read
};

// Tested in this order; the blank after the word is part of the test.
constexpr KeyForm kKeys[] = {
    {Key::Mode, "MODE", "MODE t", 1, 0},
    {Key::Size, "SIZE", "SIZE c/r", 2, 0},
    {Key::Limit, "LIMIT", "LIMIT k/n", 2, 1},
    {Key::ColorLimit, "COLOR LIMIT", "COLOR LIMIT n", 1, 0},
    {Key::Stars, "STARS", "STARS a/b/c", 3, 0},
    {Key::Powerups, "POWERUPS", "POWERUPS f/g/w/t", 4, 0},
};

// The word must start the line and be followed by a space. An indented key, or one followed by a
// tab, matches nothing and is handled as a grid row. The length test keeps the index of the
// following character in range.
const KeyForm* KeyOf(std::string_view line) {
  for (const auto& k : kKeys)
    if (line.size() > k.word.size() && line.starts_with(k.word) && line[k.word.size()] == ' ')
      return &k;
  return nullptr;
}

std::optional<LevelTextError> Fail(int line, std::string message) {
  return LevelTextError{line, std::move(message)};
}

std::string TargetName(TargetType t) {
  switch (t) {
    case TargetType::Top: return "0 (Top)";
    case TargetType::Round: return "1 (Round)";
    case TargetType::RescuePets: return "2 (RescuePets)";
  }
  // MODE casts whatever integer it reads, so a value without an enumerator can arrive here; 7 is
  // shown as plain "7".
  return std::to_string(std::int32_t(t));
}

// State of one pass over a text: call Line for each non-blank line in order, then Finish once. It
// writes straight into the caller's description, so an error leaves that half filled.
class Reader {
 public:
  Reader(std::span<const ItemKind> kinds, LevelDescription& desc) : kinds_(kinds), d_(desc) {}

  std::optional<LevelTextError> Line(int n, std::string_view line) {
    if (const KeyForm* key = KeyOf(line)) return KeyLine(n, line, *key);
    return GridRow(n, line);
  }

  std::optional<LevelTextError> Finish() {
    if (!d_.target) return Fail(0, "no MODE line");
    // An empty field would be won at once, with every star, at score 0.
    if (bubbles_ == 0) return Fail(0, "the grid has no bubbles");
    // modeLine_ is still 0 when the kind was inherited from the previous level, and the error then
    // names no line.
    if (*d_.target != TargetType::RescuePets)
      return Fail(modeLine_, "Please add some cubs to the level! Target kind " +
                                 TargetName(*d_.target) +
                                 " has no cub counter; only kind 2 (RescuePets) can be played");
    if (d_.colorsDict.empty()) {
      // Yellow and red, then distinct draws from three candidates: at most five colours.
      if (d_.colors > 5)
        return Fail(colorLine_, fmt::format("COLOR LIMIT {} with no plain or cub bubble in the "
                                            "grid: at most 5 colours can be drawn",
                                            d_.colors));
      AppendColor(d_.colorsDict, ItemColor::YELLOW);
      AppendColor(d_.colorsDict, ItemColor::RED);
      constexpr ItemColor kCandidates[] = {ItemColor::BLUE, ItemColor::GREEN, ItemColor::VIOLET};
      // Two colours are in already, so the loop draws colors - 2 more: a limit of 5 runs i from 0
      // to 2 and draws three, and 3 draws one. Limits of 0 to 2 draw none and leave yellow and
      // red.
      for (int i = 0; i <= d_.colors - 3; ++i) {
        ItemColor x;
        // Draws again until the colour is new. This ends only because the limit of 5 above allows
        // at most three draws from the three candidates.
        do x = kCandidates[eng::Random::Range(0, 3)];
        while (ContainsColor(d_.colorsDict, x));
        AppendColor(d_.colorsDict, x);
      }
    }
    return std::nullopt;
  }

 private:
  // Turns all read fields into integers first, then stores them by key, so each case finds its
  // values in v by field position.
  std::optional<LevelTextError> KeyLine(int n, std::string_view line, const KeyForm& key) {
    // Needs to be a named string: trimmed and parts are views into it.
    const std::string rest = RemoveAll(line, key.word);
    const auto trimmed = Trim(rest);
    // A key with one field is not split, so "MODE 2/1" fails as a non-integer instead of being
    // read as 2.
    const auto parts = key.fields == 1 ? std::vector<std::string_view>{trimmed}
                                       : Split(trimmed, "/", false);
    // Only too few fields are an error; further ones are ignored, so "SIZE 11/70/5" reads as 11 by
    // 70.
    if (int(parts.size()) < key.fields)
      return Fail(n, fmt::format("{} needs {} fields separated by \"/\" ({}), found {}", key.word,
                                 key.fields, key.form, parts.size()));
    std::array<std::int32_t, 4> v{};
    // LIMIT starts at field 1, so its first field may hold anything and v[0] stays 0.
    for (int i = key.firstRead; i < key.fields; ++i) {
      const auto value = ParseInt(parts[std::size_t(i)]);
      if (!value)
        return Fail(n, fmt::format("{} field \"{}\" is not a decimal integer", key.word,
                                   Quote(Trim(parts[std::size_t(i)]))));
      v[std::size_t(i)] = *value;
    }
    switch (key.key) {
      case Key::Mode:
        d_.target = TargetType(v[0]);
        modeLine_ = n;
        break;
      case Key::Size:
        // The width check and the cell position of every row use maxCols, so it has to stay the
        // same once a row has been placed.
        if (gridRows_ > 0) return Fail(n, "SIZE comes after the first grid row");
        if (v[0] < 1 || v[0] > LevelDescription::kColumns || v[1] < 1 ||
            v[1] > LevelDescription::kRows)
          return Fail(n, fmt::format("SIZE {}/{} is outside the field of {} columns and {} rows",
                                     v[0], v[1], LevelDescription::kColumns,
                                     LevelDescription::kRows));
        d_.maxCols = v[0];
        d_.maxRows = v[1];
        break;
      case Key::Limit:
        // Moves are a float: above 2^24 a shot no longer takes one away. A negative amount
        // means none left.
        if (v[1] > kMaxMoves)
          return Fail(n, fmt::format("LIMIT {} moves is more than the {} a level can have", v[1],
                                     kMaxMoves));
        d_.limitAmount = std::max(float(v[1]), 0.f);
        break;
      case Key::ColorLimit:
        if (v[0] < 0 || v[0] > kMaxColors)
          return Fail(n, fmt::format("COLOR LIMIT {} is outside 0 to {}, the colours there are",
                                     v[0], kMaxColors));
        d_.colors = v[0];
        // Kept for Finish, which can judge the limit only when it knows whether the grid named
        // colours.
        colorLine_ = n;
        break;
      case Key::Stars:
        d_.star1 = v[0];
        d_.star2 = v[1];
        d_.star3 = v[2];
        break;
      case Key::Powerups:
        d_.powerups = v;
        break;
    }
    return std::nullopt;
  }

  // Places one row of codes at the next free row. Blank lines never get here, so an empty row in
  // the middle of the grid has to be written with zeros.
  std::optional<LevelTextError> GridRow(int n, std::string_view line) {
    if (d_.maxCols < 1) return Fail(n, "grid row before any SIZE line");
    if (gridRows_ >= LevelDescription::kRows)
      return Fail(n, fmt::format("more than {} grid rows", LevelDescription::kRows));
    // Runs of blanks count as one separator. A row may be shorter than maxCols; its remaining
    // cells keep the 0 they were cleared to.
    const auto codes = Split(line, " \t", true);
    if (int(codes.size()) > d_.maxCols)
      return Fail(n, fmt::format("grid row has {} codes, but SIZE gives {} columns", codes.size(),
                                 d_.maxCols));
    for (std::size_t c = 0; c < codes.size(); ++c) {
      const auto v = ParseInt(codes[c]);
      if (!v)
        return Fail(n, fmt::format("grid code \"{}\" (code {} of the row) is not a decimal integer",
                                   Quote(codes[c]), c + 1));
      // Collect indexes kinds_ with this code unchecked, so the range test has to come first. An
      // empty table refuses every code.
      if (*v < 0 || std::size_t(*v) >= kinds_.size())
        return Fail(n, fmt::format("grid code {} (code {} of the row) is not in the kinds table "
                                   "(codes 0 to {})",
                                   *v, c + 1, std::max<std::ptrdiff_t>(0, std::ptrdiff_t(kinds_.size()) - 1)));
      const std::size_t cell = c + std::size_t(d_.maxCols) * std::size_t(gridRows_);
      // With 11 columns and 70 rows the last cell is 10 + 11 * 69 = 769, just inside the 770
      // cells. The test also covers a maxCols that came in with the description instead of a SIZE
      // line.
      if (cell >= d_.map.size())
        return Fail(n, fmt::format("grid row reaches past the {} cells of the field", d_.map.size()));
      Collect(*v);
      d_.map[cell] = *v;
      if (*v != 0) ++bubbles_;
    }
    ++gridRows_;
    return std::nullopt;
  }

  // Plain and cub colours in order of first appearance; cubs counted for the target.
  void Collect(std::int32_t code) {
    if (code < 1) return;
    const ItemKind& kind = kinds_[std::size_t(code)];
    // Other item types add neither a colour nor a cub, though GridRow still counts them as
    // bubbles.
    const bool colouring = kind.itemType == ItemTypes::Simple || kind.itemType == ItemTypes::Cub;
    if (colouring && kind.color != ItemColor::random && kind.color != ItemColor::Unbreakable &&
        !ContainsColor(d_.colorsDict, kind.color))
      AppendColor(d_.colorsDict, kind.color);
    // Counted whatever its colour, even if that is random or already listed.
    if (kind.itemType == ItemTypes::Cub) ++d_.cubs;
  }

  std::span<const ItemKind> kinds_;
  LevelDescription& d_;
  // Rows placed so far, which is also the index of the next row.
  int gridRows_ = 0;
  int bubbles_ = 0;  // cells with a code other than 0
  int modeLine_ = 0;
  int colorLine_ = 0;
};

}  // namespace

std::optional<LevelTextError> ReadLevelText(std::string_view text, std::span<const ItemKind> kinds,
                                            LevelDescription& desc) {
  // Only these three start afresh; the other fields keep what the caller put in them until their
  // line is read.
  desc.map.fill(0);
  desc.colorsDict.clear();
  desc.cubs = 0;
  Reader reader(kinds, desc);
  if (auto err = ForEachLine(text, [&](int n, std::string_view line) { return reader.Line(n, line); }))
    return err;
  return reader.Finish();
}

// Applies no range check to the kinds and ignores all other lines, so a text that the full reader
// refuses can still give its target here.
std::vector<TargetType> ReadModeLines(std::string_view text) {
  std::vector<TargetType> kinds;
  ForEachLine(text, [&](int n, std::string_view line) -> std::optional<LevelTextError> {
    if (!line.starts_with("MODE ")) return std::nullopt;
    if (auto v = ParseInt(RemoveAll(line, "MODE")))
      kinds.push_back(TargetType(*v));
    else
      eng::Log::Warning("Level text, line {}: MODE field \"{}\" is not a decimal integer; skipped",
                        n, Quote(Trim(RemoveAll(line, "MODE"))));
    // Returning no error in every case keeps ForEachLine going to the end of the text.
    return std::nullopt;
  });
  return kinds;
}

}  // namespace cub
