#pragma once
// The gain notice: a prize picture, "You got ..." and "x<count>". Every grant of goods outside a
// level (shops, the luck wheel, the gem video, rewards by key) shows one. It opens in front of
// the other panels and closes on its OK or close button.
//
//   if (UiNotice* notice = UiNotice::OpenUi()) notice->NoticeGems(10);
//   if (UiNotice* notice = UiNotice::OpenUi()) notice->NoticeItem(BoostType::AimBoost, 1);
//   if (UiNotice* notice = UiNotice::OpenUi()) notice->NoticeReward(prize);   // a RewardLib reward
#include <string>
#include <string_view>

#include "economy/init_script.h"
#include "economy/reward_lib.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/picture.h"
#include "ui/ui_panel.h"

namespace eng {
class Image;
class Object;
class Text;
}  // namespace eng

namespace cub {

class UiNotice : public UiPanel {
 public:
  UiNotice() { tag = UiTag::Notice; }

  static constexpr std::string_view kGems = "You got Gems!";
  static constexpr std::string_view kExtraSwitchBalls = "You got Broader-vision";
  static constexpr std::string_view kAim = "You got Super-aim";
  static constexpr std::string_view kColorBall = "You got Rainbow bubble";
  /// The icon's scale for a boost and for gems (the gem picture is drawn taller).
  static constexpr eng::Vec3 kItemScale{2, 2, 2};
  static constexpr eng::Vec3 kGemsScale{2, 2.45f, 2};
  static constexpr float kGlowTurnSeconds = 8;

  /// The prize picture, its message and "x<count>".
  eng::Ref<eng::Image> icon;
  eng::Ref<eng::Text> message;
  eng::Ref<eng::Text> amount;
  /// The light behind the prize; it turns slowly while the notice shows.
  eng::Ref<eng::Object> glow;
  /// The prize pictures.
  eng::PictureRef gemsIcon, extraSwitchBallsIcon, colorBallIcon, aimIcon;

  /// Opens the notice in front of the other panels; null when the panel cannot be made.
  static UiNotice* OpenUi();

  /// A boost: its picture and message; a type outside the three shows no picture and no text.
  void NoticeItem(BoostType type, int count);
  void NoticeGems(int count);
  /// The notice of a reward: gems or a boost with its count (a lives refill has none).
  void NoticeReward(const Reward& reward);
  /// Shows the translated message, the picture at its native size (none: the icon hides) and
  /// "x" followed by the count.
  void DisplayInfo(std::string_view messageKey, const eng::PictureRef& picture, int count);

  /// The key of the message shown last (empty before any, and for an unknown boost).
  const std::string& shownKey() const { return shownKey_; }

  void OnEnable() override;

 private:
  std::string shownKey_;
};

}  // namespace cub
