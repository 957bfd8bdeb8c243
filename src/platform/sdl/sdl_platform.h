#pragma once
// The desktop platform on SDL2: a portrait window (or the dummy video driver for headless
// screenshots) with SDL's renderer, the event pump feeding eng::Input and the world's focus and
// pause notifications, SDL_mixer for sound (silent when there is no sound card), frame timing
// and PNG screenshots. This header is SDL-free; only platform/sdl sees SDL.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class AudioBackend;
class RenderBackend;
class World;

/// Which of SDL's renderers draws a window.
enum class RendererChoice {
  /// GL when it runs on a graphics card; SDL's software renderer when the only GL is a software
  /// one (Mesa's llvmpipe: it costs about 70 MB and a tenth of a second to load, and draws on the
  /// processor anyway) and the window is not much bigger than a phone's 540 x 960.
  Auto,
  /// SDL's accelerated renderer, whatever GL the machine has.
  Accelerated,
  /// SDL's software renderer, drawing straight into the window's pixels (no GL at all).
  Software,
};

struct SdlOptions {
  std::string title = "Cub Rescue";
  int width = 540;         // window size in screen coordinates
  int height = 960;
  bool resizable = true;
  /// The smallest size a resizable window can be dragged to (screen coordinates).
  int minWidth = 360;
  int minHeight = 360;
  bool vsync = true;
  /// No window system: the dummy video driver and the software renderer (same bytes on every
  /// machine). Set by headless runs that want pixels.
  bool offscreen = false;
  /// The window's renderer (offscreen always uses the software renderer).
  RendererChoice renderer = RendererChoice::Auto;
  /// Open the sound device (SDL_mixer); falls back to the dummy driver, then to silence.
  bool audio = true;
};

/// What the event pump saw this frame.
struct PumpResult {
  bool quit = false;
  bool resized = false;
};

class SdlPlatform {
 public:
  /// Starts SDL, makes the window and renderer, opens audio. Null (with an error line) when
  /// the video part cannot start.
  static std::unique_ptr<SdlPlatform> Create(const SdlOptions& options);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  std::shared_ptr<RenderBackend> renderBackend() const;
  /// SDL_mixer when a device (real or dummy) opened; a silent backend otherwise.
  std::shared_ptr<AudioBackend> audioBackend() const;
  bool audioOpen() const;
  /// Name of the renderer in use ("software", "opengl", ...).
  std::string rendererName() const;

  /// Reads pending events: pointer and back key into eng::Input, focus and minimise into the
  /// world's notifications (and eng::Device's flags), resizes into eng::Screen.
  PumpResult PumpEvents(World& world);
  /// Writes the frame drawn so far (before Present) as a PNG; false with an error line on failure.
  bool SaveScreenshot(const std::filesystem::path& file);
  /// Shows the drawn frame (waits for vsync when on).
  void Present();
  /// Seconds since SDL started, high resolution.
  double Now() const;
  /// Sleeps (frame pacing without vsync).
  void Sleep(double seconds) const;

  /// The SDL state behind this object (defined inside platform/sdl only).
  struct Impl;

 private:
  explicit SdlPlatform(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
