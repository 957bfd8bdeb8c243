#pragma once
// A game that starts as a new process would, inside one executable (test fixtures, benchmark
// iterations): every registered process-wide reset, then the engine's own stores (input, screen,
// asset roots, the stored settings).
#include "platform/core/process_state.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"

namespace eng {

inline void StartAsFreshProcess() {
  ProcessState::ResetAll();
  Input::Reset();
  Screen::Reset();
  Assets::Reset();
  Settings::Reset();
}

}  // namespace eng
