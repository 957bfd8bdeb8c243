/*
 * Turns the text of a script into a list of ShotCommand values, all or nothing: the first bad line
 * drops the whole list and leaves one message naming that line. ReadShotScript loads the file and
 * hands its bytes to ParseShotScript, which cuts them into lines, removes comments and outer
 * blanks, and passes what is left to ParseLine. The parsing works on views into the caller's text
 * that shrink as words are taken from the front. Text a command keeps is copied, so the list
 * outlives the bytes it came from.
 */
#include "app/shot_script.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>

#include "platform/storage/data_files.h"

namespace cub {
namespace {

// '\r' counts as a blank, so files with CRLF line ends parse the same; a line of blanks alone
// gives an empty view.
std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r";
  auto b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// The line without its comment: '#' at the start or after a blank.
std::string_view StripComment(std::string_view line) {
  // A '#' inside a word stays: "tap a#b" keeps its name whole, while "tap a #b" is cut to "tap a
  // ".
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  return line;
}

// Takes the word off the front of s, so repeated calls walk along the line; an empty result means
// nothing is left.
std::string_view NextWord(std::string_view& s) {
  s = Trim(s);
  const std::size_t end = std::min(s.find_first_of(" \t"), s.size());
  std::string_view word = s.substr(0, end);
  s.remove_prefix(end);
  return word;
}

// A number that is finite as the float it becomes (1e39 is finite as a double only).
bool ReadFloat(std::string_view& s, float& out) {
  // strtod needs a terminated string, which a view into the line is not.
  const std::string token(NextWord(s));
  if (token.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(token.c_str(), &end);
  // The whole token must be used, so "3x" is refused; strtod also accepts "inf" and "nan", which
  // isfinite turns away. The range is checked before the cast because a double beyond float's
  // range has no defined conversion.
  if (end != token.c_str() + token.size() || !std::isfinite(v) || std::fabs(v) > double(FLT_MAX)) return false;
  out = float(v);
  return std::isfinite(out);
}

std::optional<GameState> StatusNamed(std::string_view name) {
  // Relies on WaitForTarget2 having the highest value: a status numbered above it would not be
  // found. The match is case-sensitive.
  for (int i = 0; i <= int(GameState::WaitForTarget2); ++i)
    if (ToString(GameState(i)) == name) return GameState(i);
  return std::nullopt;
}

bool InWorld(eng::Vec2 p) {
  return p.x >= kAimWorldMin.x && p.x <= kAimWorldMax.x && p.y >= kAimWorldMin.y && p.y <= kAimWorldMax.y;
}

// One line's command; an error text when it is not one.
std::optional<ShotCommand> ParseLine(std::string_view line, int lineNo, std::string& why) {
  ShotCommand c;
  c.line = lineNo;
  std::string_view rest = line;
  const std::string_view word = NextWord(rest);
  auto noArgument = [&rest] { return Trim(rest).empty(); };
  auto aim = [&](std::string_view numbers) -> std::optional<ShotCommand> {
    float x = 0, y = 0;
    if (!ReadFloat(numbers, x) || !ReadFloat(numbers, y) || !Trim(numbers).empty()) {
      why = "expected two finite numbers \"x y\"";
      return std::nullopt;
    }
    if (!InWorld({x, y})) {
      why = fmt::format("the aim point ({}, {}) is outside the world (x {} to {}, y {} to {})", x, y, kAimWorldMin.x,
                        kAimWorldMax.x, kAimWorldMin.y, kAimWorldMax.y);
      return std::nullopt;
    }
    c.kind = ShotCommand::Kind::Aim;
    c.point = {x, y};
    return c;
  };
  if (word == "shoot") return aim(rest);
  // A bare "3 4.5" has no command word: the first word is already x, so aim gets the whole line
  // instead of rest.
  if (!word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '+' || word[0] == '.'))
    return aim(line);
  if (word == "swap" || word == "back" || word == "quit") {
    if (!noArgument()) {
      why = fmt::format("\"{}\" takes nothing after it", word);
      return std::nullopt;
    }
    c.kind = word == "swap" ? ShotCommand::Kind::Swap : word == "back" ? ShotCommand::Kind::Back : ShotCommand::Kind::Quit;
    return c;
  }
  if (word == "tap" || word == "screenshot") {
    // The name is all that remains of the line, so inner spaces survive without quotes.
    c.text = std::string(Trim(rest));
    if (c.text.empty()) {
      why = word == "tap" ? "\"tap\" needs the name of a button" : "\"screenshot\" needs a file name";
      return std::nullopt;
    }
    c.kind = word == "tap" ? ShotCommand::Kind::Tap : ShotCommand::Kind::Screenshot;
    return c;
  }
  if (word == "drag") {
    float v[4];
    // Both ends of the range are allowed; "drag 0.5 0.2 0.5 0.8" fills point with (0.5, 0.2) and
    // to with (0.5, 0.8).
    for (float& f : v)
      if (!ReadFloat(rest, f) || f < 0 || f > 1) {
        why = "\"drag\" needs four numbers from 0 to 1: \"x1 y1 x2 y2\" as parts of the screen";
        return std::nullopt;
      }
    if (!noArgument()) {
      why = "\"drag\" takes four numbers";
      return std::nullopt;
    }
    c.kind = ShotCommand::Kind::Drag;
    c.point = {v[0], v[1]};
    c.to = {v[2], v[3]};
    return c;
  }
  if (word == "wait") {
    if (!ReadFloat(rest, c.seconds) || !noArgument() || c.seconds < 0 || c.seconds > kMaxWaitSeconds) {
      why = fmt::format("\"wait\" needs seconds from 0 to {}", kMaxWaitSeconds);
      return std::nullopt;
    }
    c.kind = ShotCommand::Kind::Wait;
    return c;
  }
  if (word == "until") {
    const std::string_view name = NextWord(rest);
    auto status = StatusNamed(name);
    if (!status || !noArgument()) {
      why = fmt::format("\"until\" needs a game status such as Playing or WinMenu, got \"{}\"", name);
      return std::nullopt;
    }
    c.kind = ShotCommand::Kind::Until;
    c.status = *status;
    return c;
  }
  why = "unknown command; expected shoot, swap, tap, drag, back, wait, until, screenshot, quit or \"x y\"";
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<ShotCommand>> ParseShotScript(std::string_view text, std::string* error) {
  std::vector<ShotCommand> out;
  int lineNo = 0;
  while (!text.empty()) {
    auto nl = text.find('\n');
    // On a last line without '\n', nl is npos and substr takes everything left.
    std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    std::string_view line = Trim(StripComment(raw));
    if (line.empty()) continue;
    std::string why;
    auto command = ParseLine(line, lineNo, why);
    if (!command) {
      if (error) *error = fmt::format("line {}: {}: \"{}\"", lineNo, why, std::string(line.substr(0, 60)));
      return std::nullopt;
    }
    out.push_back(std::move(*command));
  }
  return out;
}

std::optional<std::vector<ShotCommand>> ReadShotScript(const std::string& path, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::vector<ShotCommand>> {
    if (error) *error = path + ": " + why;
    return std::nullopt;
  };
  std::error_code ec;
  // With ec the check does not throw; a path it cannot examine falls through to the read, whose
  // status is reported below.
  if (std::filesystem::is_directory(path, ec)) return fail("is a folder, not a script file");
  // The size is checked first and an endless source (/dev/zero) stops one byte past the limit.
  eng::FileRead read = eng::ReadFileLimited(path, kMaxScriptBytes);
  switch (read.status) {
    case eng::ReadStatus::Ok: break;
    case eng::ReadStatus::Missing: return fail("no such file");
    case eng::ReadStatus::TooLarge: return fail(fmt::format("is larger than {} bytes; not a script", kMaxScriptBytes));
    case eng::ReadStatus::Failed: return fail("cannot be read (" + read.error + ")");
  }
  std::string why;
  auto commands = ParseShotScript(read.bytes, &why);
  if (!commands) return fail(why);
  return commands;
}

}  // namespace cub
