#pragma once
// What the whole-game bot taps on each panel, by the button names of the panel templates: one
// table, read top to bottom, the first row whose panel shows and whose button can be tapped
// wins. Notices and an ad's close button come first (they sit in front of everything).
//
//   win panel          "Next"      back to the map
//   continue offer     "BuyMoves"  with --buy-moves and gems enough, else "Close" (declines)
//   failure panel      "Continue"  back to the map
//   level start panel  "Play"      (with no life left the run ends instead)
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
};

/// The rows, in the order they are tried.
std::vector<PanelMove> PanelPolicy(const PanelPolicyInput& in);

}  // namespace cub
