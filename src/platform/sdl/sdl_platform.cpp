#include "platform/sdl/sdl_platform.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include "platform/audio/audio_backend.h"
#include "platform/core/log.h"
#include "platform/render/screen.h"
#include "platform/sdl/gl_probe.h"
#include "platform/sdl/sdl_platform_impl.h"

namespace eng {

SdlPlatform::Impl::~Impl() {
  render.reset();  // textures before the renderer
  mixer.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  if (ttf) TTF_Quit();
  if (img) IMG_Quit();
  SDL_Quit();
}

float SdlPlatform::Impl::PixelScaleX() const {
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &pw, &ph);
  return ww > 0 ? float(pw) / float(ww) : 1.f;
}

float SdlPlatform::Impl::PixelScaleY() const {
  int ww = 1, wh = 1, pw = 1, ph = 1;
  SDL_GetWindowSize(window, &ww, &wh);
  SDL_GetRendererOutputSize(renderer, &pw, &ph);
  return wh > 0 ? float(ph) / float(wh) : 1.f;
}

void SdlPlatform::Impl::UpdateScreen() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0) Screen::SetResolution(w, h);
}

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlPlatform::~SdlPlatform() = default;

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlOptions& o) {
  // Override: a headless run must not follow an SDL_VIDEODRIVER that asks for a display.
  if (o.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
  // Pictures are scaled smoothly; the mouse stands in for the finger, so touches are not
  // turned into a second stream of mouse events and back.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    Log::Error("SDL could not start its video: {}", SDL_GetError());
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->options = o;
  impl->ttf = TTF_Init() == 0;
  if (!impl->ttf) Log::Error("SDL_ttf could not start: {}", TTF_GetError());
  impl->img = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  if (o.audio) {
    // Opens while the window comes up and the content is made; silent if it cannot open.
    impl->mixer = std::make_shared<SdlMixerBackend>();
    impl->mixer->BeginOpen();
  }

  Uint32 flags = SDL_WINDOW_SHOWN | (o.resizable ? SDL_WINDOW_RESIZABLE : 0);
  impl->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!impl->window) {
    Log::Error("SDL could not make the window: {}", SDL_GetError());
    return nullptr;
  }
  if (o.resizable) SDL_SetWindowMinimumSize(impl->window, o.minWidth, o.minHeight);
  bool software = o.offscreen || o.renderer == RendererChoice::Software;
  // Past about 1.5 times the phone-sized window's pixels SDL's software renderer no longer draws
  // a frame in time (one core; Mesa's software GL spreads over all of them), so a big window
  // keeps GL.
  constexpr long kMostSoftwarePixels = 540L * 960L * 3 / 2;
  if (!software && o.renderer == RendererChoice::Auto && long(o.width) * long(o.height) <= kMostSoftwarePixels) {
    if (auto why = SoftwareOnlyGl(impl->window)) {
      Log::Debug("The only GL here draws in software ({}): SDL's software renderer draws the window (--renderer gl for GL)",
                 *why);
      software = true;
    }
  }
  // Without this hint SDL would show a software renderer's pixels through a GL texture, which
  // loads the GL the software renderer is there to avoid.
  if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 rflags = software ? (SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE)
                           : (Uint32(SDL_RENDERER_ACCELERATED) | (o.vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u));
  impl->renderer = SDL_CreateRenderer(impl->window, -1, rflags);
  if (!impl->renderer && !software) {
    Log::Warning("No accelerated renderer ({}); using the software renderer", SDL_GetError());
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!impl->renderer) {
    Log::Error("SDL could not make a renderer: {}", SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  impl->UpdateScreen();
  impl->render = std::make_shared<SdlRenderBackend>(impl->renderer);
  impl->silent = std::make_shared<NullAudioBackend>();
  auto platform = std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(impl)));
  Log::Debug("SDL platform: video driver {}, renderer {}, audio {}", SDL_GetCurrentVideoDriver(),
             platform->rendererName(), platform->impl_->mixer ? "opening" : "off");
  return platform;
}

std::shared_ptr<RenderBackend> SdlPlatform::renderBackend() const { return impl_->render; }

std::shared_ptr<AudioBackend> SdlPlatform::audioBackend() const {
  if (impl_->mixer) return impl_->mixer;
  return impl_->silent;
}

bool SdlPlatform::audioOpen() const { return impl_->mixer && impl_->mixer->EnsureOpen(); }

std::string SdlPlatform::rendererName() const {
  if (!impl_ || !impl_->renderer) return {};
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(impl_->renderer, &info) != 0) return {};
  return info.name ? info.name : "";
}

void SdlPlatform::Present() { SDL_RenderPresent(impl_->renderer); }

double SdlPlatform::Now() const { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

void SdlPlatform::Sleep(double seconds) const {
  if (seconds > 0) SDL_Delay(Uint32(seconds * 1000));
}

}  // namespace eng
