/*
 * Shows one marker's lock and stars and turns a press and release on it into
 * LevelsMap::OnLevelSelected. LevelsMap pushes the progress in through UpdateState; Update polls
 * the pointer each frame and tracks hover and press in over_ and pressed_. Scaling always starts
 * from the size saved in Awake, so repeated changes do not add up.
 */
#include "map/map_level.h"

#include "map/levels_map.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"

namespace cub {
namespace {

void Show(const eng::Ref<eng::Object>& o, bool on) {
  if (auto* obj = o.get()) obj->SetActive(on);
}

}  // namespace

void MapLevel::Awake() { initialScale_ = transform().localScale(); }

void MapLevel::UpdateState(int starsCount, bool isLocked) {
  StarsCount = starsCount;
  IsLocked = isLocked;
  // A locked marker shows no stars, though StarsCount keeps the stored number.
  UpdateStars(isLocked ? 0 : starsCount);
  Show(Lock, isLocked);
}

// Fills both displays at once: for 2, Star1, Star2 and SolidStars2 show. LevelsMap hides the
// display not in use.
void MapLevel::UpdateStars(int n) {
  Show(StarsHoster, n > 0);
  Show(Star1, n > 0);
  Show(Star2, n > 1);
  Show(Star3, n > 2);
  Show(SolidStars0, n == 0);
  Show(SolidStars1, n == 1);
  Show(SolidStars2, n == 2);
  Show(SolidStars3, n == 3);
}

eng::Vec3 MapLevel::PivotPosition() const {
  if (auto* p = PathPivot.get()) return p->transform().position();
  return transform().position();
}

bool MapLevel::Contains(eng::Vec2 worldPoint) const {
  const eng::Vec2 centre = transform().position();
  // The scale includes ScaleBy, so the touch circle changes with the hover and press size.
  const float radius = TouchRadius * transform().lossyScale().x;
  return (worldPoint - centre).SqrLength() <= radius * radius;
}

void MapLevel::ScaleBy(float factor) { transform().SetLocalScale(initialScale_ * factor); }

void MapLevel::Update() {
  LevelsMap* map = LevelsMap::Instance();
  const eng::Camera* cam = eng::Camera::main(world());
  if (!map || !cam || !map->IsClickEnabled) {
    if (over_ || pressed_) ScaleBy(1);
    // Dropping the press here keeps a release after a menu has opened from counting as a click.
    over_ = pressed_ = false;
    return;
  }
  const eng::Vec2 screen = eng::Input::mousePosition();
  const eng::Vec2 point = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  const bool over = Contains(point);
  if (eng::Input::GetMouseButtonDown(0)) {
    // A press on a widget (a panel, a button over the map) is the widget's, never the marker's.
    if (over && !eng::Input::IsPointerOverUi()) {
      pressed_ = true;
      pressScreen_ = screen;
      ScaleBy(ClickScale);
    }
  } else if (eng::Input::GetMouseButtonUp(0)) {
    if (pressed_) {
      pressed_ = false;
      ScaleBy(over ? OverScale : 1);
      // Measured against the screen height, so the tolerance is the same share of the screen at
      // any resolution.
      const float slop = kTapSlop * float(eng::Screen::height());
      if (over && (screen - pressScreen_).Length() <= slop) LevelsMap::OnLevelSelected(Number);
    }
  } else if (pressed_ && (screen - pressScreen_).Length() > kTapSlop * float(eng::Screen::height())) {
    // The finger is dragging the map: this press is no click any more.
    pressed_ = false;
    ScaleBy(1);
  } else if (!pressed_ && over != over_) {
    ScaleBy(over ? OverScale : 1);
  }
  over_ = over;
}

void MapLevel::OnDisable() {
  // Update does not run while disabled, so the size and flags are put back here.
  if (over_ || pressed_) ScaleBy(1);
  over_ = pressed_ = false;
}

}  // namespace cub
