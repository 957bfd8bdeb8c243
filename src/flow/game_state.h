#pragma once
// The game status: one value that steers the whole game (whether input is accepted, what runs).
// The names are also text: the status log line and the interstitial placement keys use them.
#include <cstdint>
#include <string>

namespace cub {

enum class GameState : std::int32_t {
  Map = 0,         // the map scene is active; the value of a fresh register
  PlayMenu,        // the level start panel is requested on the map
  Playing,         // the player may aim and shoot
  OutOfMoves,      // no moves left, nothing in flight, target not complete
  GameOver,        // the level is lost
  PreFailed,       // the continue offer is shown
  Pause,           // paused by the player
  WinProccess,     // the target is complete; the win sequence runs
  WinBanner,       // the win banner plays
  WinMenu,         // the win panel is shown
  WaitForPopup,    // level start: the field is being built and moved into view
  WaitAfterClose,  // a panel that interrupted play has closed
  BlockedGame,     // a shot is in flight or the field is resolving
  Tutorial,        // the ready-go banner has ended; a tutorial may be shown
  PrePlayBanner,   // the field is in place; the ready-go banner starts
  WaitForTarget2,  // reserved: never set, only compared against
};

/// The status's name ("WinProccess"); a value outside the enumeration prints as its number.
std::string ToString(GameState state);

}  // namespace cub
