#pragma once
// The first level's tutorial panel (tag Tutorial): a guide mask dims the screen with a spotlight
// that opens over the level's three boost buttons, and a card tells what each boost does. A tap
// anywhere closes it, starts play (Playing) and deletes the panel, so it is built anew next time.
//
//   UiTutorial::OpenUi();   // entering Tutorial on level 1
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "ui/ui_base.h"

namespace eng {
class Image;
class Material;
}  // namespace eng

namespace cub {

class UiTutorial : public UiBase {
 public:
  static constexpr std::array<const char*, 3> kBoostNames = {"ColorBallBoost", "AimBoost", "ExtraSwitchBallsBoost"};
  static constexpr float kSpotSeconds = 0.45f;
  static constexpr float kSpotMargin = 70;  // canvas units around the buttons

  /// The mask's material ("UI/GuideMask": "_Center", "_Silder") and the image that draws it.
  std::shared_ptr<eng::Material> guideMask;
  eng::Ref<eng::Image> mask;
  /// Screen points (pixels) of the three boost buttons, when the level shows them.
  std::array<std::optional<eng::Vec2>, 3> _boostPositions;
  std::array<std::string, 3> _guideTxt = {"Rainbow Bubbles can be matched with any colors",
                                          "The Super Guide gives you more precise aiming.Even off wall bounces",
                                          "Broader-vision can let you see one extra ball in box"};

  /// Opens the panel; null (nothing opened) when it cannot be built.
  static UiTutorial* OpenUi();
  /// The open tutorial panel, or null.
  static UiTutorial* Showing();

  /// A tap on the panel.
  void Click();
  /// Base close sounds, Playing, and the panel is deleted.
  void UiClose() override;

 private:
  void Prepare();
  bool closed_ = false;
};

}  // namespace cub
