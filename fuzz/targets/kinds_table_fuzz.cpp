// The kinds table reader (field/kinds_table.h): whatever the text, the table it leaves has the
// empty cell, only codes inside itself and scores that cannot overflow a level's score.
#include "field/kinds_table.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::Quiet();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::Require;
  cub::LevelEditorBase::LoadFromText(fuzz::Text(data, size), "fuzz");
  const auto& items = cub::LevelEditorBase::items();
  Require(!items.empty(), "an entry 0");
  for (const auto& kind : items) {
    Require(kind.score >= 0 && kind.score <= cub::ItemKind::kMaxScore, "score in range");
    Require(kind.appearBallAfterDestroyNum >= 0 && std::size_t(kind.appearBallAfterDestroyNum) < items.size(),
            "shells open into a code of the table");
    // A shell chain ends: following it visits each entry at most once.
    const cub::ItemKind* at = &kind;
    for (std::size_t steps = 0; at; ++steps) {
      Require(steps <= items.size(), "no shell opens into itself");
      at = at->itemType == cub::ItemTypes::Breakable ? at->GetNextBallAfterDestroy() : nullptr;
    }
  }
  cub::LevelEditorBase::Reset();
  return 0;
}
