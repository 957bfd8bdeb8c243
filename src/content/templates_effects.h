#pragma once
// Templates of the shot's effects and the shot's part of the scene "game".
//
// Effects (world units, sorting layer "Effects"):
//   "Effects/Prefabs/putongpaopao"    ordinary pop: a ring that widens and fades, a few sparkles
//   "Effects/Prefabs/caihongpaopao"   the rainbow bubble's pop
//   "Effects/Prefabs/shandianpaopao1" a lightning flash (water wave, lightning)
//   "Effects/Prefabs/fireEffect"      FIRE blast: a flame ring over radius 2, burning until removed
//   "Effects/Prefabs/tripleEffect"    TRIPLE blast: a golden ring over radius 1
//   "Effects/Prefabs/leafEffect"      a leaf of the growing plant; its clip "grow" reports its end
//   "Effects/Prefabs/waterEffect"     a wave crest over one cell, until removed
//   "Effects/Prefabs/flyEffect"       the launch trail: a flame behind the flying bubble
//   "Effects/Prefabs/starGlow"        UI: the glow behind a celebrated star
//   "Effects/Prefabs/starLanding"     UI: the sparkle where a star lands
// One-shot effects remove themselves; the blasts, leaves and waves are removed by the sequences
// that made them.
//
// The scene part "shot" adds the catcher's Pot, the text layer (UiFloatText with its praise
// words and the out-of-moves text on a world canvas) and a StartAnimation on each star mark.
namespace cub {

inline constexpr const char* kLeafClip = "grow";
/// Seconds a plant leaf takes to grow (its clip's length).
inline constexpr float kLeafSeconds = 0.25f;

/// Registers the effect templates and the scene part (idempotent).
void RegisterEffectTemplates();

}  // namespace cub
