#pragma once
// Helpers for the launcher, aim-line, target and flow scenarios: level texts with a chosen move
// limit and star thresholds, the three launcher boxes, the swap button and the aim line.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace cub {
class Ball;
class DrawLine;
class Square;
}  // namespace cub

namespace cub::test {

class Scenario;

/// A RescuePets level: the given rows on top (codes as in Data/ItemKinds), empty rows to 70.
std::string PlayLevel(const std::vector<std::string>& rows, int moves, const std::string& stars = "100/200/300");

Square* LauncherBox(Scenario& s);
Square* NextBox(Scenario& s);
Square* ExtraBox(Scenario& s);
/// The bubble in a box, or null.
Ball* In(Square* box);

/// Settles, then lets the boxes refill (a box refills in the frame after the launcher's
/// bubble became ready, which is when the level is already at rest).
bool SettleBoxes(Scenario& s);
/// Press and release on the swap button, then run until any swap has finished.
void PressSwap(Scenario& s);
/// Shoots the ready launcher bubble at a world point (settles first); false when it did not
/// leave the launcher.
bool ShootAt(Scenario& s, eng::Vec2 aim);

/// The scene's aim line.
DrawLine& AimLine(Scenario& s);
/// Dots of line `num` that are shown: first segment, second segment.
int ShownFirstDots(DrawLine& d, int num);
int ShownSecondDots(DrawLine& d, int num);

}  // namespace cub::test
