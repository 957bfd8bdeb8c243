#pragma once
// Templates of the field: the bubble ("ball"), the grid cell ("Prefabs/Mesh") and the floating
// score ("Prefabs/PopupScore").
//
// Sizes: a bubble is drawn 0.67 across (the sphere of a 128-pixel ball picture, 122 pixels, at
// scale 0.55); its colliders are in its own units, so the field box of 1.25 x 0.85 is 0.69 x 0.47
// in the world and only the six grid neighbours lie within 0.5 of its centre. A cell is a unit
// trigger box scaled by the grid builder to the cell spacing 0.67 x 0.58.
#include "field/field_templates.h"  // kBallTemplate, kCellTemplate, kPopupScoreTemplate

namespace cub {

inline constexpr float kBallScale = 0.55f;

/// Registers the three templates (idempotent).
void RegisterFieldTemplates();

}  // namespace cub
