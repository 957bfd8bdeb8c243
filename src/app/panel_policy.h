#pragma once
// What the whole-game bot taps on each panel, by the button names of the panel templates: one
// table, read top to bottom, the first row whose panel shows and whose button can be tapped
// wins. Notices and an ad's close button come first (they sit in front of everything).
//
//   win panel          "Next"      back to the map
//   continue offer     "FreeMoves" once a level in a run with --ads (a video, or the no-video
//                      notice), then "BuyMoves" with --buy-moves and gems enough, else "Close"
//   failure panel      "Continue"  back to the map
//   level start panel  "gift"      once per panel in a run with --ads (a video opens it), then
//                      "Play"      (with no life left the run ends instead)
#include <optional>
#include <string_view>
#include <vector>

#include "ui/ui_tag.h"

namespace cub {

struct PanelMove {
  std::optional<UiTag> panel;  // none: a button outside the panel manager (the ad screen)
  std::string_view button;
  /// Seconds the panel is looked at before the tap (a counted score, revealed stars).
  float lookSeconds = 0.5f;
};

struct PanelPolicyInput {
  bool buyMoves = false;  // --buy-moves
  int gems = 0;
  int failedCost = 0;     // gems the extra moves cost
  bool askVideoForMoves = false;  // the continue offer's video has not been asked for yet
  bool askVideoForGift = false;   // the start panel's gift has not been asked for yet
  bool waitForGift = false;       // the gift is opening: "Play" waits (leaving would stop it)
};

/// The rows, in the order they are tried.
std::vector<PanelMove> PanelPolicy(const PanelPolicyInput& in);

}  // namespace cub
