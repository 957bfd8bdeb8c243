#pragma once
// Scripted and bot play from the command line: `--shots FILE` plays the file's commands (aim
// points and swaps, mostly) on the level that `--level N` loads and ends with the level;
// `--script FILE` plays its commands through the whole game (shots, taps on panels, waits,
// screenshots) and ends when they are used up or at `quit`; `--autoplay` lets the bot choose.
// The game bootstrap calls the two functions below from StartGame and FinishGame.
#include <functional>
#include <optional>
#include <string>

namespace eng {
class World;
}

namespace cub {

struct AppOptions;

/// Reads the --shots or --script file into options.scriptCommands. An exit code (2, with the
/// reason on stderr) when it cannot be read or has a bad line, or when both are given.
std::optional<int> ReadScriptOption(AppOptions& options);

/// Starts the run the options ask for (nothing without --shots, --script or --autoplay); the
/// script's commands were read by main. `screenshot` writes the current frame (for the script's
/// screenshot command). False, with the reason on stderr, when --shots or --autoplay lack --level.
bool StartScriptedPlay(eng::World& world, const AppOptions& options,
                       std::function<bool(const std::string&)> screenshot);
/// With --report, prints the run's report (shots fired included); returns the run's exit code
/// (1 when a script command failed, with the reason on stderr). Nothing without a run.
int FinishScriptedPlay(const eng::World& world, const AppOptions& options);

}  // namespace cub
