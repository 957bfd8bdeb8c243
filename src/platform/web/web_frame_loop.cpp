#include "platform/web/web_frame_loop.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/format.h>

namespace eng::web {
namespace {

struct FrameStats {
  std::uint64_t frames = 0;
  double totalMs = 0, maxMs = 0;
};
FrameStats stats;
std::function<void()> pageHidden;

struct Loop {
  std::function<bool()> frame;
  std::function<void()> finished;
  bool shown = false;
};

void OneFrame(void* arg) {
  auto* loop = static_cast<Loop*>(arg);
  const double start = emscripten_get_now();
  const bool more = loop->frame();
  const double ms = emscripten_get_now() - start;
  ++stats.frames;
  stats.totalMs += ms;
  stats.maxMs = std::max(stats.maxMs, ms);
  if (!loop->shown) {
    loop->shown = true;
    // The page hides its loading screen now that a picture is there to replace it.
    EM_ASM({ if (Module['onFirstFrame']) Module['onFirstFrame'](); });
  }
  if (more) return;
  emscripten_cancel_main_loop();
  loop->finished();
}

}  // namespace

void RunFrameLoop(std::function<bool()> frame, std::function<void()> finished) {
  // Lives as long as the page: the loop can end, but its callbacks may still be on the stack.
  auto* loop = new Loop{std::move(frame), std::move(finished)};
  // 0 frames per second: follow the browser's animation frames (the display's refresh).
  // The last argument unwinds the caller's call to here without destroying its frame.
  emscripten_set_main_loop_arg(OneFrame, loop, 0, 1);
  __builtin_unreachable();
}

double Now() { return emscripten_get_now() / 1000.0; }

void OnPageHidden(std::function<void()> hidden) {
  pageHidden = std::move(hidden);
  // After SDL's own listener (added when the window was made), so that SDL's "hidden" window
  // event is already queued when the game is told.
  EM_ASM({
    if (Module['cubrescueHiddenHook']) return;
    Module['cubrescueHiddenHook'] = true;
    var hidden = function() {
      Module['_cubrescue_page_hidden']();
      if (Module['cubrescueStorage']) Module['cubrescueStorage'].flushNow();
    };
    document.addEventListener('visibilitychange', function() { if (document.hidden) hidden(); });
    window.addEventListener('pagehide', hidden);
  });
}

}  // namespace eng::web

const char* cubrescue_frame_stats() {
  static std::string text;
  const auto& s = eng::web::stats;
  text = fmt::format(R"({{"frames":{},"meanMs":{:.4f},"maxMs":{:.4f}}})", s.frames,
                     s.frames ? s.totalMs / double(s.frames) : 0.0, s.maxMs);
  return text.c_str();
}

void cubrescue_page_hidden() {
  if (eng::web::pageHidden) eng::web::pageHidden();
}
