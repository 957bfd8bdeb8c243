// The --script / --shots reader (app/shot_script.h): a refusal names its line; what it accepts
// is safe to play: commands in file order, aim points finite and inside the world (Box2D aborts
// on a position that is infinite as a float), waits within their bound.
#include <cmath>

#include "app/shot_script.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::Require;
  std::string error;
  const auto commands = cub::ParseShotScript(fuzz::Text(data, size), &error);
  if (!commands) {
    Require(error.find("line ") != std::string::npos, "a refusal names its line");
    return 0;
  }
  int previous = 0;
  for (const auto& c : *commands) {
    Require(c.line > previous, "commands in file order, each with its line");
    previous = c.line;
    if (c.kind == cub::ShotCommand::Kind::Aim) {
      Require(std::isfinite(c.point.x) && std::isfinite(c.point.y), "finite aim points");
      Require(c.point.x >= cub::kAimWorldMin.x && c.point.x <= cub::kAimWorldMax.x &&
                  c.point.y >= cub::kAimWorldMin.y && c.point.y <= cub::kAimWorldMax.y,
              "aim points inside the world");
    }
    if (c.kind == cub::ShotCommand::Kind::Wait)
      Require(c.seconds >= 0 && c.seconds <= cub::kMaxWaitSeconds, "waits within their bound");
  }
  return 0;
}
