#pragma once
// The game screen's boosts and lamps, as content: the template of the rainbow bubble's effect
// ("Particles/Rainbow") and the scene part "boosts" that completes the scene "game"
// (AddGameScenePart) with
//   - the game screen's component `UiGameMain` (on "CanvasTop/SafeArea/Column", holding the
//     pause button);
//   - the boost bar on the world canvas "CanvasBoosts", right of the launcher, above the bear:
//     "ColorBallBoost", "AimBoost", "ExtraSwitchBallsBoost" (a round button each, with its icon,
//     the stock on a badge and a check mark while in use);
//   - the lamps of Data/Lamps, left of the launcher above the moves: "Lamp_FIRE", "Lamp_GROW",
//     ... (the glass fills with the lamp's colour, the glow shows when full, the power-up's
//     picture below), each with its lightning effect (a bolt to the launcher and sparks).
// Everything stays below the lowest aim point (y -2.5), so it never takes a press meant as a
// shot.
#include "play/play_templates.h"  // kRainbowEffect

namespace cub {

/// Registers the template and the scene part (idempotent).
void RegisterBoostContent();

}  // namespace cub
