/*
 * Turns a text into placed lines. LayoutText cuts it at newlines, WrapParagraph fills lines from
 * the pieces BreakUnits yields, and the collected lines are then limited by height and positioned
 * by the alignment. BestFitSize repeats that whole layout at different sizes, with LayoutFits as
 * its test. Nothing is kept between calls.
 */
#include "platform/render/text_layout.h"

#include <algorithm>

namespace eng {
namespace {

// Pieces a line may break after: a word with its trailing spaces, or one CJK character.
std::vector<std::string> BreakUnits(std::string_view para) {
  std::vector<std::string> units;
  std::string cur;
  bool inSpaces = false;
  for (std::size_t i = 0; i < para.size();) {
    std::size_t at = i;
    char32_t c = NextCodePoint(para, i);
    std::string_view bytes = para.substr(at, i - at);
    if (IsCjk(c)) {
      if (!cur.empty()) units.push_back(std::move(cur)), cur.clear();
      units.emplace_back(bytes);
      inSpaces = false;
      continue;
    }
    bool space = c == U' ' || c == U'\t';
    // The first character after a run of spaces closes the unit: "ab  cd" gives "ab  " and "cd".
    if (!space && inSpaces && !cur.empty()) units.push_back(std::move(cur)), cur.clear();
    cur += bytes;
    inSpaces = space;
  }
  if (!cur.empty()) units.push_back(std::move(cur));
  return units;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Greedy wrapping of one paragraph.
void WrapParagraph(std::string_view para, const TextLayoutSettings& s, FontMetrics& m, std::vector<std::string>& out) {
  if (!s.wrap) { out.emplace_back(para); return; }
  float maxW = std::max(1.f, s.box.x);
  std::string line;
  // Trailing spaces are not measured, so a word still fits when just the spaces after it would
  // cross the edge.
  auto width = [&](std::string_view t) { return m.Width(s.font, s.fontSize, TrimRight(t)); };
  for (std::string& unit : BreakUnits(para)) {
    if (width(line + unit) <= maxW) { line += unit; continue; }
    if (!line.empty()) { out.emplace_back(TrimRight(line)); line.clear(); }
    if (width(unit) <= maxW) { line = unit; continue; }
    // A word wider than the box: break it between characters.
    for (std::size_t i = 0; i < unit.size();) {
      std::size_t at = i;
      NextCodePoint(unit, i);
      std::string_view ch(unit.data() + at, i - at);
      // The empty-line check puts at least one character on each line, even in a box narrower than
      // a glyph. With characters 10 wide and 30 available, "abcdefgh" emits "abc" and "def" and
      // leaves "gh" for the next word to join.
      if (!line.empty() && width(line + std::string(ch)) > maxW) { out.emplace_back(line); line.clear(); }
      line += ch;
    }
  }
  // Runs for an empty paragraph too, so a blank line in the text keeps its height.
  out.emplace_back(TrimRight(line));
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextLayoutSettings& s, FontMetrics& m) {
  std::vector<std::string> raw;
  for (std::size_t start = 0;;) {
    std::size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    WrapParagraph(para, s, m, raw);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  TextLayout out;
  out.fontSize = s.fontSize;
  float lineH = m.LineHeight(s.font, s.fontSize);
  float advance = lineH * s.lineSpacing;
  std::size_t count = raw.size();
  if (s.truncate) {
    // The first line needs lineH, each later one a further advance: box 70, lineH 20 and advance
    // 24 give 2 + 1 = 3 lines, 68 high. The floor avoids dividing by zero spacing.
    std::size_t fit = s.box.y >= lineH ? std::size_t((s.box.y - lineH) / std::max(1e-3f, advance)) + 1 : 0;
    count = std::min(count, fit);
  }
  out.height = count ? lineH + advance * float(count - 1) : 0;
  // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2, row 1.
  int col = int(s.alignment) % 3, row = int(s.alignment) / 3;
  float top = row == 0 ? 0 : row == 1 ? (s.box.y - out.height) / 2 : s.box.y - out.height;
  for (std::size_t i = 0; i < count; ++i) {
    LaidOutLine l;
    l.text = std::move(raw[i]);
    l.width = m.Width(s.font, s.fontSize, l.text);
    l.height = lineH;
    l.x = col == 0 ? 0 : col == 1 ? (s.box.x - l.width) / 2 : s.box.x - l.width;
    l.y = top + advance * float(i);
    out.width = std::max(out.width, l.width);
    out.lines.push_back(std::move(l));
  }
  return out;
}

bool LayoutFits(const TextLayout& l, const TextLayoutSettings& s) {
  if (l.height > s.box.y + 0.5f) return false;
  return std::all_of(l.lines.begin(), l.lines.end(), [&](const LaidOutLine& x) { return x.width <= s.box.x + 0.5f; });
}

int BestFitSize(std::string_view text, TextLayoutSettings s, int minSize, int maxSize, FontMetrics& m) {
  minSize = std::max(1, minSize);
  maxSize = std::max(minSize, maxSize);
  // With truncation on, lines too low would be dropped and the height test would pass wrongly.
  s.truncate = false;
  int lo = minSize, hi = maxSize, best = minSize;
  while (lo <= hi) {  // fitting shrinks monotonically with the size
    int mid = (lo + hi) / 2;
    // Binary search: for 10 to 40 with 22 the largest fit, it tries 25, 17, 21, 23, 22.
    s.fontSize = mid;
    if (LayoutFits(LayoutText(text, s, m), s)) { best = mid; lo = mid + 1; }
    else hi = mid - 1;
  }
  return best;
}

}  // namespace eng
