#pragma once
// A test's game starts as a fresh process would: every registered process-wide reset, then the
// engine's own stores (input, screen, asset roots, the stored settings).
#include "platform/core/process_state.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"

namespace test {

inline void ResetProcess() {
  eng::ProcessState::ResetAll();
  eng::Input::Reset();
  eng::Screen::Reset();
  eng::Assets::Reset();
  eng::Settings::Reset();
}

}  // namespace test
