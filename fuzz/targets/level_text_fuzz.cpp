// The level text reader (field/level_text_reader.h) against the shipped kinds table. Besides not
// crashing, a text it accepts must describe a playable field.
#include <cmath>

#include "field/kinds_table.h"
#include "field/level_text_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  cub::LevelEditorBase::items();  // the shipped table, read once
  return 0;
}

// The level reader and the mode reader get the same text, and the kinds table given to the level
// reader is also the one its cell codes are checked against.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto text = fuzz::Text(data, size);
  const auto& kinds = cub::LevelEditorBase::items();
  cub::LevelDescription desc;
  if (!cub::ReadLevelText(text, kinds, desc)) {
    using fuzz::Require;
    Require(desc.maxCols >= 1 && desc.maxCols <= cub::LevelDescription::kColumns, "SIZE columns in range");
    Require(desc.maxRows >= 1 && desc.maxRows <= cub::LevelDescription::kRows, "SIZE rows in range");
    Require(std::isfinite(desc.limitAmount) && desc.limitAmount >= 0 && desc.limitAmount <= cub::kMaxMoves,
            "moves in range");
    // A fraction inside the range still fails: 12.5 has the floor 12.
    Require(desc.limitAmount == std::floor(desc.limitAmount), "whole moves");
    Require(!desc.colorsDict.empty() && desc.colorsDict.size() <= 6, "one to six level colours");
    Require(desc.target == cub::TargetType::RescuePets, "only playable targets");
    bool anyBubble = false;
    for (const auto code : desc.map) {
      // The sign is tested before the cast, which would turn -1 into a huge unsigned number.
      Require(code >= 0 && std::size_t(code) < kinds.size(), "cell codes inside the kinds table");
      // Code 0 counts as an empty cell, so a map of zeros alone fails the check after the loop.
      anyBubble = anyBubble || code != 0;
    }
    Require(anyBubble, "a field with bubbles");
    Require(desc.cubs >= 0 && desc.cubs <= int(desc.map.size()), "cub count");
  }
  // The result is dropped, so this call looks only for crashes, and it runs whatever the level
  // reader returned.
  cub::ReadModeLines(text);
  return 0;
}
