// The --shots reader (app/shot_script.h): a file it accepts gives commands with their lines.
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
  }
  return 0;
}
