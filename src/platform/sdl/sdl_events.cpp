// The event pump: SDL's events into eng::Input (mouse as the finger, Escape as the back key),
// eng::Screen (resizes), eng::Device and the world (focus, minimise/restore as pause).
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/sdl/sdl_platform_impl.h"

namespace eng {
namespace {
// Other buttons give -1, and the callers drop them.
int ButtonIndex(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; }

void SetPaused(SdlPlatform::Impl& p, World& world, bool paused) {
  // One change can arrive as several events, such as minimised and then hidden. Comparing with the
  // stored state passes on the first alone, so the mixer and world hear of each change once.
  if (p.minimised == paused) return;
  p.minimised = paused;
  Device::SetPaused(paused);
  // There may be no mixer, in which case just the device and world are told.
  if (p.mixer) p.mixer->SetPaused(paused);
  world.SendApplicationPause(paused);
}
}  // namespace

PumpResult SdlPlatform::PumpEvents(World& world) {
  PumpResult r;
  Impl& p = *impl_;
  // Event coordinates are window points, y down; Input wants drawable pixels, y up.
  auto toScreen = [&](int x, int y) {
    // At scale 2 and a screen height of 1200, the point (30, 10) becomes (60, 1180).
    return Vec2{float(x) * p.PixelScaleX(), float(Screen::height()) - float(y) * p.PixelScaleY()};
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      // Quitting does not end the loop; the remaining events are still delivered, and the caller
      // acts on the flag.
      case SDL_QUIT: r.quit = true; break;
      case SDL_MOUSEBUTTONDOWN:
        if (int b = ButtonIndex(e.button.button); b >= 0) Input::PushPointerDown(toScreen(e.button.x, e.button.y), b);
        break;
      case SDL_MOUSEBUTTONUP:
        if (int b = ButtonIndex(e.button.button); b >= 0) Input::PushPointerUp(toScreen(e.button.x, e.button.y), b);
        break;
      case SDL_MOUSEMOTION: Input::PushPointerMove(toScreen(e.motion.x, e.motion.y)); break;
      case SDL_KEYDOWN:
        // Key repeats are skipped, so holding the key counts as one press.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) Input::PushBackKey();
        break;
      case SDL_APP_WILLENTERBACKGROUND: SetPaused(p, world, true); break;
      case SDL_APP_DIDENTERFOREGROUND: SetPaused(p, world, false); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            // SDL can send both size events for one resize. UpdateScreen then runs twice, but the
            // caller sees a single flag.
            p.UpdateScreen();
            r.resized = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Device is updated before the world is told, so handlers that query it find the new
            // state. Focus alone does not pause anything here.
            Device::SetFocused(true);
            world.SendApplicationFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            Device::SetFocused(false);
            world.SendApplicationFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          // Hiding and minimising share one flag, so either a restore or a show event resumes.
          case SDL_WINDOWEVENT_HIDDEN: SetPaused(p, world, true); break;  // a hidden page, too
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: SetPaused(p, world, false); break;
          default: break;
        }
        break;
      default: break;
    }
  }
  return r;
}

}  // namespace eng
