#pragma once
// The launcher area and the level targets, as content: the templates of the aim line's dot, the
// freed cub and the cub waiting in its bubble, and the scene part "launcher" that completes the
// scene "game" (AddGameScenePart):
//   - "kuma": the bear (KumaAni on a skeleton with "idle", "1", "2", "tiao") and the cannon
//     under the launcher box (PaoAni; it turns about its breech, measured in the
//     non-turning rectangle "PaoRect", 0.01 world units per unit);
//   - "DrawLine": the aim line with its 3 x (15 + 25) dots, and the "Arrows" hint;
//   - "ChangeButton": the swap button's press area over the next-bubble box (radius 0.5), with a
//     swap badge;
//   - TargetIcon on "Target_Icon" and the rescue counter "TargetCount" beside it;
//   - "RegisterListInGame": the flow wiring, with the moves text's warning clip;
//   - "ReadyGoBanner" on the screen canvas, carrying PrePlayAnimation (handed to the text layer
//     as its readyGoBanner when that has none).
#include "field/field_templates.h"  // kCubTemplate
#include "play/play_templates.h"    // kAimDotTemplate

namespace cub {

inline constexpr const char* kCubInBubbleTemplate = "Prefabs/cub_in_bubble";

/// Registers the templates and the scene part (idempotent).
void RegisterLauncherContent();

}  // namespace cub
