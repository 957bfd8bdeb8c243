#pragma once
// What the command line asked for, as main() parsed it. The bootstrap and the loop read it;
// game code that needs an option (level, shots, autoplay, report) finds it here.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/shot_script.h"

namespace cub {

struct AppOptions {
  bool headless = false;
  std::optional<int> level;                 // --level N
  std::optional<std::uint64_t> seed;        // --seed S
  std::vector<std::string> assetsDirs;      // --assets-dir DIR (repeatable, searched in order)
  std::optional<std::string> dataDir;       // --data-dir DIR
  std::optional<std::string> screenshot;    // --screenshot FILE
  std::optional<std::uint64_t> frames;      // --frames N
  std::optional<std::string> shotsFile;     // --shots FILE
  std::optional<std::string> scriptFile;    // --script FILE
  std::vector<ShotCommand> scriptCommands;  // what the --shots or --script file says, read by main
  bool autoplay = false;                    // --autoplay
  std::optional<int> levels;                // --levels K: levels the bot plays from the map
  bool buyMoves = false;                    // --buy-moves: the bot buys extra moves when it can
  double botSkill = 1;                      // --bot-skill S: 1 the full bot, lower plays more carelessly
  bool report = false;                      // --report
  bool gallery = false;                     // --gallery
  bool debugPhysics = false;                // --debug-physics
  // Window (or headless picture) size in pixels, for screenshots of phones
  std::vector<int> windowSize;              // --window-size W H
  std::optional<std::string> lang;          // --lang en|cn: the game's language over the device's
  bool panels = false;                      // --panels: the panel gallery
  std::optional<std::string> panel;         // --panel TAG: the panel gallery showing one panel
  std::optional<std::string> ads;           // --ads MODE: how the stand-in ad SDK fills (fill, nofill, ...)
  std::optional<std::string> now;           // --now "YYYY-MM-DD HH:MM:SS": the wall clock's start
  std::optional<std::string> symbols;       // --symbols on|off: stores the colour-symbols setting
  std::string renderer = "auto";            // --renderer auto|gl|software: what draws the window

  /// Ranges the command line accepts.
  static constexpr std::uint64_t kMaxLevel = 9999;
  static constexpr std::uint64_t kMaxFrames = 1'000'000'000;  // over six months at 60 frames a second
  /// The smallest window (and headless picture) side in pixels: the screen still shows the whole
  /// field and a readable top bar.
  static constexpr std::uint64_t kMinWindowSide = 360;
  static constexpr std::uint64_t kMaxWindowSide = 16384;

  /// Frames a headless run plays when --frames is not given.
  static constexpr std::uint64_t kDefaultHeadlessFrames = 600;
  // A scripted or bot run ends itself; this only bounds it (30 minutes)
  static constexpr std::uint64_t kPlayRunMaxFrames = 60ull * 60 * 30;
  /// The frame budget of a headless run without --frames.
  std::uint64_t DefaultHeadlessFrames() const {
    return shotsFile || scriptFile || autoplay ? kPlayRunMaxFrames : kDefaultHeadlessFrames;
  }
  /// A headless run needs real pixels: a screenshot at the end or from the script.
  bool NeedsPixels() const {
    if (screenshot) return true;
    for (const ShotCommand& c : scriptCommands)
      if (c.kind == ShotCommand::Kind::Screenshot) return true;
    return false;
  }
};

}  // namespace cub
