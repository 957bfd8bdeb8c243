/*
 * Works out star scores from bot runs and puts them into a level's text. ThresholdsFromRuns builds
 * on a first star handed in by the caller, and FirstStarFromKinds can supply it. WithStars edits
 * only a string, and WriteStars wraps it with reading and replacing the file.
 */
#include "star_thresholds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include "field/kinds_table.h"
#include "level_files.h"
#include "level_stats.h"

namespace lab {
namespace fs = std::filesystem;

// Zero in least means that no kind has matched yet; if none does, a score of 10 stands in and the
// result is 30.
int FirstStarFromKinds() {
  int least = 0;
  for (const auto& k : cub::LevelEditorBase::items())
    if (k.itemType == cub::ItemTypes::Simple && k.color != cub::ItemColor::Unbreakable && k.score > 0)
      least = least == 0 ? k.score : std::min(least, k.score);
  return std::max(10, 3 * (least == 0 ? 10 : least));
}

std::optional<StarThresholds> ThresholdsFromRuns(const std::vector<RunResult>& runs, int firstStar) {
  std::vector<double> won;
  for (const auto& r : runs)
    if (r.won) won.push_back(r.score);
  if (won.empty()) return std::nullopt;
  auto tens = [](double v) { return int(std::lround(v / 10.0)) * 10; };
  StarThresholds t;
  t.one = std::max(10, firstStar);
  // The gap of 10 wins over the percentile when scores lie close: a first star of 30, a median of
  // 34 and a 90th percentile of 38 give 30, 40 and 50.
  t.two = std::max(t.one + 10, tens(Percentile(won, 50)));
  t.three = std::max(t.two + 10, tens(Percentile(won, 90)));
  return t;
}

std::optional<std::string> WithStars(const std::string& text, const StarThresholds& t, std::string& error) {
  // The key line as the reader knows it: "STARS" and a blank at the start of a line.
  std::size_t at = 0;
  while (at < text.size()) {
    if (text.compare(at, 6, "STARS ") == 0) break;
    const std::size_t next = text.find('\n', at);
    at = next == std::string::npos ? text.size() : next + 1;
  }
  if (at >= text.size()) {
    error = "no STARS line";
    return std::nullopt;
  }
  std::size_t end = text.find('\n', at);
  if (end == std::string::npos) end = text.size();
  // Leaves a carriage return outside the replaced span, so the line keeps its ending.
  if (end > at && text[end - 1] == '\r') --end;
  return text.substr(0, at) + fmt::format("STARS {}/{}/{}", t.one, t.two, t.three) + text.substr(end);
}

bool WriteStars(const fs::path& file, const StarThresholds& t, std::string& error) {
  auto text = ReadLevelFile(file, error);
  if (!text) return false;
  auto changed = WithStars(*text, t, error);
  if (!changed) {
    error = file.string() + ": " + error;
    return false;
  }
  const fs::path temp = file.string() + ".new";
  {
    // The inner block closes the stream before the rename.
    std::ofstream out(temp, std::ios::binary);
    out << *changed;
    if (!out.flush()) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) {
    fs::remove(temp, ec);
    error = "cannot replace " + file.string();
    return false;
  }
  return true;
}

}  // namespace lab
