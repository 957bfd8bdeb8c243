#include "app/shot_script.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

namespace cub {
namespace {

std::string_view Trim(std::string_view s) {
  const char* ws = " \t\r";
  auto b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

// Reads one finite number from the front of s; s is advanced past it.
bool ReadNumber(std::string_view& s, float& out) {
  s = Trim(s);
  if (s.empty()) return false;
  std::string token(s.substr(0, s.find_first_of(" \t")));
  char* end = nullptr;
  double v = std::strtod(token.c_str(), &end);
  if (end != token.c_str() + token.size() || !std::isfinite(v)) return false;
  out = float(v);
  s.remove_prefix(token.size());
  return true;
}

}  // namespace

std::optional<std::vector<ShotCommand>> ParseShotScript(std::string_view text, std::string* error) {
  std::vector<ShotCommand> out;
  int lineNo = 0;
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    ++lineNo;
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    if (line == "swap") {
      out.push_back({ShotCommand::Kind::Swap, {}, lineNo});
      continue;
    }
    float x = 0, y = 0;
    std::string_view rest = line;
    if (!ReadNumber(rest, x) || !ReadNumber(rest, y) || !Trim(rest).empty()) {
      if (error)
        *error = fmt::format("shots file, line {}: expected \"x y\" or \"swap\", got \"{}\"", lineNo,
                             std::string(line.substr(0, 60)));
      return std::nullopt;
    }
    out.push_back({ShotCommand::Kind::Aim, {x, y}, lineNo});
  }
  return out;
}

}  // namespace cub
