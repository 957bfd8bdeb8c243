#pragma once
// The end of a level in the game scene's content: the win banner and the tutorial card on the
// screen canvas (handed to the flow wiring), the card entries from Data/TutorialCards.json, and
// the components of the four level-end panels (win panel, continue offer, failure panel, retry
// panel) bound to their templates' widgets and buttons.
#include <string_view>

namespace cub {

inline constexpr std::string_view kTutorialCardsAsset = "Data/TutorialCards";

/// Registers the scene part and the panel components (idempotent).
void RegisterLevelEndContent();

}  // namespace cub
