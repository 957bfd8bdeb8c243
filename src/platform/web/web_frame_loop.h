#pragma once
// The browser drives the frames: a page must return to the browser after every frame, or it
// draws nothing and stops answering. This header is emscripten-free; only platform/web sees it.
#include <functional>

namespace eng::web {

/// Runs `frame` once per display refresh (the browser's animation frame) until it returns
/// false, then `finished` once. Never returns: the caller's stack frame is kept as it is, so
/// objects living there stay valid for as long as the page runs.
[[noreturn]] void RunFrameLoop(std::function<bool()> frame, std::function<void()> finished);

/// Seconds since the page started, high resolution (the browser's clock).
double Now();

/// Runs `hidden` when the page is hidden (another tab or app, the phone locked) or unloaded:
/// the browser runs no frame then, and this may be the page's last chance to store progress.
void OnPageHidden(std::function<void()> hidden);

}  // namespace eng::web

extern "C" {
/// The time spent in the game's frames so far, as JSON: {"frames":N,"meanMs":x,"maxMs":y}
/// (exported to the page; valid until the next call).
const char* cubrescue_frame_stats();
/// Called by the page when it is hidden or unloaded.
void cubrescue_page_hidden();
}

namespace eng::web {
}  // namespace eng::web
