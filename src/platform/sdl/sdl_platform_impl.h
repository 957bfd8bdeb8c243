#pragma once
// SdlPlatform's state, shared by its source files (window, events, screenshots).
#include <SDL.h>

#include <memory>

#include "platform/sdl/sdl_mixer_backend.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_render_backend.h"

namespace eng {

struct SdlPlatform::Impl {
  SdlOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::shared_ptr<SdlRenderBackend> render;
  std::shared_ptr<SdlMixerBackend> mixer;  // null when audio is off; silent when it could not open
  std::shared_ptr<AudioBackend> silent;
  bool minimised = false;
  bool ttf = false, img = false;

  ~Impl();
  /// Window pixels per event coordinate (HiDPI windows have more pixels than coordinates).
  float PixelScaleX() const;
  float PixelScaleY() const;
  /// Copies the renderer's output size into eng::Screen.
  void UpdateScreen() const;
};

}  // namespace eng
