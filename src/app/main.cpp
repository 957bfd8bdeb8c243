// cubrescue: the command line, the choice of backend (an SDL window, or headless with SDL's
// dummy video driver only when pixels are wanted), the loop, and a tidy exit.
#include <CLI/CLI.hpp>
#include <fmt/ranges.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <memory>

#include "app/app_options.h"
#include "app/option_values.h"
#include "app/game_bootstrap.h"
#include "app/physics_debug_view.h"
#include "app/shots_player.h"
#include "app/run_loop.h"
#include "app/world_setup.h"
#include "config/services_startup.h"
#include "content/generated_content.h"
#include "content/templates_panels.h"
#include "economy/date_text.h"
#include "economy/stored_keys.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/device/device.h"
#include "platform/headless/recording_audio_backend.h"
#include "platform/render/render_system.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/storage/assets.h"
#include "platform/storage/settings.h"

namespace {

int BadOption(const std::string& message) {
  std::cerr << "cubrescue: " << message << "\nRun 'cubrescue --help' for the options.\n";
  return 2;
}

// The numeric options as typed; they are read after parsing, so that a bad value gets one line
// naming the option, its range and a short quote of the input.
struct TypedNumbers {
  std::optional<std::string> level, seed, frames, levels;
  std::vector<std::string> windowSize;
};

std::optional<int> ReadNumbers(const TypedNumbers& t, cub::AppOptions& o) {
  std::string error;
  if (t.level) {
    auto v = cub::ParseWholeNumber("--level", *t.level, 1, cub::AppOptions::kMaxLevel, &error);
    if (!v) return BadOption(error);
    o.level = int(*v);
  }
  if (t.seed) {
    auto v = cub::ParseWholeNumber("--seed", *t.seed, 0, UINT64_MAX, &error);
    if (!v) return BadOption(error);
    o.seed = *v;
  }
  if (t.frames) {
    auto v = cub::ParseWholeNumber("--frames", *t.frames, 1, cub::AppOptions::kMaxFrames, &error);
    if (!v) return BadOption(error);
    o.frames = *v;
  }
  if (t.levels) {
    auto v = cub::ParseWholeNumber("--levels", *t.levels, 1, cub::AppOptions::kMaxLevel, &error);
    if (!v) return BadOption(error);
    o.levels = int(*v);
  }
  for (std::size_t i = 0; i < t.windowSize.size(); ++i) {
    auto v = cub::ParseWholeNumber(i == 0 ? "--window-size width" : "--window-size height", t.windowSize[i],
                                   cub::AppOptions::kMinWindowSide, cub::AppOptions::kMaxWindowSide, &error);
    if (!v) return BadOption(error);
    o.windowSize.push_back(int(*v));
  }
  return std::nullopt;
}

// Folders and files named on the command line, checked before anything starts: a missing
// asset folder would otherwise be skipped in silence, a screenshot lost after the whole run.
std::optional<int> CheckPaths(const cub::AppOptions& o) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const std::string& dir : o.assetsDirs)
    if (!fs::is_directory(dir, ec)) return BadOption("--assets-dir " + cub::QuoteInput(dir) + ": no such folder");
  if (o.now && !cub::ParseIsoDateTime(*o.now))
    return BadOption("--now " + cub::QuoteInput(*o.now) + ": expected a local time as \"YYYY-MM-DD HH:MM:SS\"");
  if (o.dataDir && fs::exists(*o.dataDir, ec) && !fs::is_directory(*o.dataDir, ec))
    return BadOption("--data-dir " + cub::QuoteInput(*o.dataDir) + " is a file, not a folder");
  if (o.screenshot) {
    const fs::path file(*o.screenshot);
    const fs::path parent = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (fs::is_directory(file, ec)) return BadOption("--screenshot " + cub::QuoteInput(*o.screenshot) + " is a folder, not a file");
    if (!fs::is_directory(parent, ec))
      return BadOption("--screenshot " + cub::QuoteInput(*o.screenshot) + ": its folder does not exist");
  }
  return std::nullopt;
}

// Parses argv into options; returns an exit code when the program should stop at once (help:
// 0, a bad or unknown option: 2).
std::optional<int> ParseCommandLine(int argc, char** argv, cub::AppOptions& o) {
  CLI::App app{"Cub Rescue: a bubble shooter. Without options it opens the game window."};
  TypedNumbers typed;
  app.add_flag("--headless", o.headless, "No window and no sound card; runs a fixed number of frames and exits");
  app.add_option("--level", typed.level, "Start in level N");
  app.add_option("--seed", typed.seed, "Seed of the game's random source (headless runs repeat exactly)");
  app.add_option("--assets-dir", o.assetsDirs, "A folder laid over assets/ (repeatable; searched in order)")
      ->take_all()->allow_extra_args(false);
  app.add_option("--data-dir", o.dataDir, "Where settings and the save file live");
  app.add_option("--screenshot", o.screenshot, "Write the frame shown after --frames N as a PNG");
  app.add_option("--frames", typed.frames, "Frames to run (headless; default 600) or before the screenshot");
  app.add_option("--shots", o.shotsFile, "Scripted aim points, played one after another");
  app.add_option("--script", o.scriptFile, "A script of shots, taps, waits and screenshots played through the game");
  app.add_flag("--autoplay", o.autoplay, "Let the bot play");
  app.add_option("--levels", typed.levels, "With --autoplay from the map: end the run after K levels were played");
  app.add_flag("--buy-moves", o.buyMoves, "With --autoplay: buy the extra moves when a level runs out and the gems suffice");
  app.add_option("--bot-skill", o.botSkill, "The bot's skill, 0 (careless aim, no look at the next bubble) to 1 (default)")
      ->check(CLI::Range(0.0, 1.0));
  app.add_flag("--report", o.report, "Print the final state as one JSON object on stdout");
  app.add_flag("--gallery", o.gallery, "Show every picture with its name and play every sound");
  app.add_flag("--debug-physics", o.debugPhysics, "Draw the colliders");
  // The size of a phone screen for the window or the headless picture
  app.add_option("--window-size", typed.windowSize,
                 "Window (or headless picture) width and height in pixels, each at least 360")
      ->expected(2);
  app.add_option("--lang", o.lang, "Language of the game's texts (default: the locale's)")
      ->check(CLI::IsMember({"en", "cn"}));
  app.add_option("--ads", o.ads,
                 "Stand-in ads: fill, nofill, slow, fail (load failure), show-fail or early-close (video closed before its reward)")
      ->check(CLI::IsMember({"fill", "nofill", "slow", "fail", "show-fail", "early-close"}));
  // Until the settings panel has its switch: the option stores the setting as the switch would.
  app.add_option("--symbols", o.symbols, "Colour-blind symbols on the bubbles: on (the default) or off; stored")
      ->check(CLI::IsMember({"on", "off"}));
  app.add_option("--renderer", o.renderer,
                 "What draws the window: auto (GL, or SDL's software renderer when the only GL is a software one), gl or software")
      ->check(CLI::IsMember({"auto", "gl", "software"}));
  app.add_flag("--panels", o.panels, "Show every pop-up panel in turn (the panel gallery)");
  std::vector<std::string> tags;
  for (cub::UiTag t : cub::kAllPanelTags) tags.push_back(cub::ToString(t));
  app.add_option("--now", o.now, "Start the wall clock at this local time, \"YYYY-MM-DD HH:MM:SS\" (runs on with game time headless)");
  app.add_option("--panel", o.panel, "Show one pop-up panel (MenuWin, PlayMenu, ...)")->check(CLI::IsMember(tags));
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    return BadOption(e.what());
  }
  if (auto rc = ReadNumbers(typed, o)) return rc;
  if (!(o.botSkill >= 0 && o.botSkill <= 1)) return BadOption("--bot-skill: expected a number from 0 to 1");  // NaN too
  if (o.levels && (!o.autoplay || o.level))
    return BadOption("--levels counts the levels the bot plays from the map: give it with --autoplay and without --level");
  if (o.buyMoves && !o.autoplay) return BadOption("--buy-moves tells the bot what to do: give it with --autoplay");
  return CheckPaths(o);
}

void ApplyStorageOptions(const cub::AppOptions& o) {
  if (!o.assetsDirs.empty()) {
    std::vector<std::filesystem::path> roots(o.assetsDirs.begin(), o.assetsDirs.end());
    eng::Log::Debug("Asset folders laid over the base, in search order: {}", fmt::join(o.assetsDirs, ", "));
    eng::Assets::SetRoots(std::move(roots));
  }
  if (o.dataDir) eng::Device::SetDataFolder(*o.dataDir);
  if (o.lang)
    eng::Device::SetLanguageOverride(*o.lang == "cn" ? eng::SystemLanguage::ChineseSimplified : eng::SystemLanguage::English);
  if (eng::Settings::File().empty()) eng::Settings::Open(eng::Device::DataFolder() / "settings.json");
  if (o.symbols) {
    cub::keys::ColourSymbols.Set(*o.symbols == "on" ? 1 : 0);
    eng::Settings::Save();
  }
}

}  // namespace

int main(int argc, char** argv) {
  cub::AppOptions options;
  if (auto rc = ParseCommandLine(argc, argv, options)) return *rc;
  if (auto rc = cub::ReadScriptOption(options)) return *rc;
  ApplyStorageOptions(options);
  if (options.seed) eng::Random::Seed(*options.seed);
  else if (options.headless) eng::Random::Seed(0);  // headless runs repeat unless told otherwise

  // The platform outlives the world: the world's render and audio systems hold SDL objects.
  std::unique_ptr<eng::SdlPlatform> platform;
  eng::World world;
  cub::LoopSettings loop;
  loop.frames = options.frames;
  if (options.screenshot) loop.screenshot = *options.screenshot;

  if (options.headless) {
    if (!loop.frames) loop.frames = options.DefaultHeadlessFrames();
    if (options.NeedsPixels()) {
      // Pixels without a display: SDL's dummy video driver and software renderer.
      eng::SdlOptions so;
      so.minWidth = so.minHeight = int(cub::AppOptions::kMinWindowSide);
      if (options.windowSize.size() == 2) {
        so.width = options.windowSize[0];
        so.height = options.windowSize[1];
      }
      so.offscreen = true;
      so.audio = false;
      platform = eng::SdlPlatform::Create(so);
      if (!platform) return 1;
      cub::SetUpWorld(world, platform->renderBackend(), std::make_shared<eng::RecordingAudioBackend>(world));
    } else {
      cub::SetUpHeadlessWorld(world);
    }
  } else {
    eng::SdlOptions so;
    so.minWidth = so.minHeight = int(cub::AppOptions::kMinWindowSide);
    if (options.windowSize.size() == 2) {
      so.width = options.windowSize[0];
      so.height = options.windowSize[1];
    }
    so.renderer = options.renderer == "gl"         ? eng::RendererChoice::Accelerated
                  : options.renderer == "software" ? eng::RendererChoice::Software
                                                   : eng::RendererChoice::Auto;
#ifndef __EMSCRIPTEN__
    // The game reads keys and never takes typed text, yet SDL opens the X input method, which
    // parses the locale's whole table of compose sequences (about 15 ms of the window's start).
    // An empty table serves the game as well; a table the environment names is kept.
    ::setenv("XCOMPOSEFILE", "/dev/null", 0);
    // The generated pictures and sounds are read (or made) while SDL brings up the display,
    // the window and the sound card; each takes a few milliseconds.
    auto content = std::async(std::launch::async, [] {
      cub::GeneratedPictures();
      cub::GeneratedSounds();
    });
    platform = eng::SdlPlatform::Create(so);
    content.get();
#else
    platform = eng::SdlPlatform::Create(so);
#endif
    if (!platform) return 1;
    cub::SetUpWorld(world, platform->renderBackend(), platform->audioBackend());
  }
  if (options.debugPhysics) cub::InstallPhysicsDebugView(world);
  if (options.now) {
    // Headless runs count game time, so they repeat exactly; the window counts real time.
    std::function<double()> since;
    if (options.headless) {
      since = [&world] { return world.time().unscaledTime; };
    } else {
      const auto start = std::chrono::steady_clock::now();
      since = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    }
    cub::LocalClock::StartAt(*cub::ParseIsoDateTime(*options.now), std::move(since));
  }
  // A picture is of the frame just built, also while the headless loop defers its pixels.
  auto screenshot = [&platform, &world](const std::string& file) {
    if (auto* rs = world.Service<eng::RenderSystem>()) rs->SubmitLastFrame();
    return platform && platform->SaveScreenshot(file);
  };
  if (!cub::StartGame(world, options, screenshot)) return 1;

  int rc = options.headless ? cub::RunHeadlessLoop(world, platform.get(), loop)
                            : cub::RunWindowLoop(*platform, world, loop);
  const int finish = cub::FinishGame(world, options);  // 1 for a level that cannot be played or a failed script
  if (rc == 0) rc = finish;
  eng::Settings::Save();
  world.Shutdown();
  cub::StopServices();
  return rc;
}
