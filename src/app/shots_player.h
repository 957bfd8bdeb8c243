#pragma once
// Scripted and bot play from the command line: `--shots FILE` plays the file's aim points and
// swaps one after another, `--autoplay` lets the bot choose; both run on the level scene that
// `--level N` loads and end the program once the level has ended (WinProccess or OutOfMoves)
// or the script is used up, and the field has settled. The game bootstrap calls the two
// functions below from StartGame and FinishGame.
namespace eng {
class World;
}

namespace cub {

struct AppOptions;

/// Starts the run the options ask for (nothing without --shots or --autoplay). False, with the
/// reason on stderr, when the shots file cannot be read or --level is missing.
bool StartScriptedPlay(eng::World& world, const AppOptions& options);
/// With --report, prints the run's report (shots fired included). Nothing without a run.
void FinishScriptedPlay(const eng::World& world, const AppOptions& options);

}  // namespace cub
