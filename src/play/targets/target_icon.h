#pragma once
// The level's target icon ("Target_Icon", top left): once the field is built it shows the
// picture of the level's target kind, and with a counter text below it shows the rescues so
// far against the level's total. Freed cubs fly to it.
#include <array>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/render/picture.h"

namespace eng {
class Text;
}

namespace cub {

class TargetIcon : public eng::Component {
 public:
  /// Pictures by icon index: 0 Top, 1 Round, 2 RescuePets (scene).
  std::array<eng::PictureRef, 3> targets;
  /// Optional counter "rescued/total" for cub levels (scene).
  eng::Ref<eng::Text> counter;

  /// Shows the icon of the level's target kind.
  void GetTarget();
  /// Shows targets[num] on the icon's sprite (or image).
  void SetIcon(int num);
  /// The text the counter shows: "rescued/total" on a cub level, "" otherwise.
  static std::string CounterText();

  /// Asks to be told when the grid builder has built the field.
  void Awake() override;
  /// Keeps the counter text up to date.
  void Update() override;
};

}  // namespace cub
