/*
 * Builds level texts and plays the launcher through a running Scenario. The box lookups read the
 * scene again on every call, so what they return follows the bubbles as they move. The shooting
 * and swapping helpers go through real pointer input, where press and release each run one frame,
 * and then judge the outcome from game state.
 */
#include "scenarios/play_helpers.h"

#include <gtest/gtest.h>

#include "field/ball.h"
#include "field/square.h"
#include "play/change_button.h"
#include "play/draw_line.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "scenarios/scenario.h"

namespace cub::test {

std::string PlayLevel(const std::vector<std::string>& rows, int moves, const std::string& stars) {
  std::string t = "MODE 2\nSIZE 11/70\nLIMIT 0/" + std::to_string(moves) + "\nCOLOR LIMIT 3\nSTARS " + stars +
                  "\nPOWERUPS 0/0/0/0\n";
  for (const auto& r : rows) t += r + "\n";
  // Pads to the 70 rows promised by SIZE: 4 given rows get 66 empty ones, and 70 or more get none.
  for (std::size_t i = rows.size(); i < 70; ++i) t += "0 0 0 0 0 0 0 0 0 0 0\n";
  return t;
}

Square* LauncherBox(Scenario& s) { return s.level().boxCatapults.get(); }
Square* NextBox(Scenario& s) { return s.level().boxSeconds.get(); }
Square* ExtraBox(Scenario& s) {
  eng::Object* o = s.world().Find(Square::kFirstName);
  return o ? o->GetComponent<Square>() : nullptr;
}
Ball* In(Square* box) { return box ? box->Busy() : nullptr; }

bool SettleBoxes(Scenario& s) {
  if (!s.Settle()) return false;
  s.Frames(2);
  return true;
}

void PressSwap(Scenario& s) {
  auto* button = s.world().FindObjectOfType<ChangeButton>();
  ASSERT_NE(button, nullptr);
  eng::Vec2 at = button->transform().position();
  s.PressAt(at);
  s.ReleaseAt(at);
  // With no hop under way the predicate holds at once, so a refused swap spends no frames here.
  s.RunUntil([] { return !Square::waitForAnim; }, 120);
  s.Frames(1);
}

bool ShootAt(Scenario& s, eng::Vec2 aim) {
  if (!s.Settle()) return false;
  float before = s.moves();
  s.PressAt(aim);
  s.ReleaseAt(aim);
  // Compared right after the release frame: true means a move was spent, not that the shot has
  // landed.
  return s.moves() < before;
}

DrawLine& AimLine(Scenario& s) {
  auto* d = s.world().FindObjectOfType<DrawLine>();
  EXPECT_NE(d, nullptr);
  return *d;
}

int ShownFirstDots(DrawLine& d, int num) {
  int n = 0;
  for (auto& dot : d.pointers[std::size_t(num)])
    if (dot && dot->activeSelf()) ++n;
  return n;
}

int ShownSecondDots(DrawLine& d, int num) {
  int n = 0;
  for (auto& dot : d.pointers2[std::size_t(num)])
    if (dot && dot->activeSelf()) ++n;
  return n;
}

}  // namespace cub::test
