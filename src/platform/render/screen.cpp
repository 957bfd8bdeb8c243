/*
 * Holds one process-wide screen state that the setters write and the getters derive their answers
 * from.
 */
#include "platform/render/screen.h"

#include <optional>

namespace eng {
namespace {
struct State {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  std::optional<Rect> safe;
  float dpi = 160;
};
State& S() { static State s; return s; }
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
// An unset safe area is computed from the current size on each call, so it follows a resize; an
// explicit one stays as set.
Rect Screen::safeArea() { return S().safe ? *S().safe : Rect{0, 0, float(S().width), float(S().height)}; }
ScreenOrientation Screen::orientation() {
  return S().height >= S().width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}
float Screen::dpi() { return S().dpi; }

void Screen::SetResolution(int w, int h) {
  // Zero or negative sizes become 1, so 0 x 600 is stored as 1 x 600.
  S().width = w > 0 ? w : 1;
  S().height = h > 0 ? h : 1;
}
void Screen::SetSafeArea(Rect area) { S().safe = area; }
void Screen::ClearSafeArea() { S().safe.reset(); }
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
void Screen::Reset() { S() = State{}; }

}  // namespace eng
