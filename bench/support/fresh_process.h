#pragma once
// A benchmark iteration that starts "a new process" inside the executable: every process-wide
// reset and the engine's own stores, as the tests' scenarios do.
#include "platform/core/process_state.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"

namespace bench {

inline void FreshProcess() {
  eng::ProcessState::ResetAll();
  eng::Input::Reset();
  eng::Screen::Reset();
  eng::Assets::Reset();
  eng::Settings::Reset();
}

}  // namespace bench
