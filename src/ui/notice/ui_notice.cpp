/*
 * Fills the gain notice with a picture, a message and a count, and turns the glow behind them.
 * NoticeReward picks NoticeGems or NoticeItem, and both write the widgets through DisplayInfo
 * before setting the icon's scale. Missing widgets are skipped one by one, so the rest still fill
 * in.
 */
#include "ui/notice/ui_notice.h"

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/render/image.h"
#include "platform/render/text.h"
#include "ui/lang.h"
#include "ui/notice/open_in_front.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub {

UiNotice* UiNotice::OpenUi() { return OpenInFront<UiNotice>(UiTag::Notice); }

void UiNotice::NoticeItem(BoostType type, int count) {
  switch (type) {
    case BoostType::ExtraSwitchBallsBoost: DisplayInfo(kExtraSwitchBalls, extraSwitchBallsIcon, count); break;
    case BoostType::AimBoost: DisplayInfo(kAim, aimIcon, count); break;
    case BoostType::ColorBallBoost: DisplayInfo(kColorBall, colorBallIcon, count); break;
    // An unlisted type clears the message and hides the icon, but the count is still written.
    default: DisplayInfo("", nullptr, count); break;
  }
  if (eng::Image* i = icon.get()) i->transform().SetLocalScale(kItemScale);
}

void UiNotice::NoticeGems(int count) {
  DisplayInfo(kGems, gemsIcon, count);
  // Boosts and gems share one icon, so both paths set its scale; otherwise the gems' 2.45 height
  // would carry over to a boost shown next.
  if (eng::Image* i = icon.get()) i->transform().SetLocalScale(kGemsScale);
}

void UiNotice::NoticeReward(const Reward& reward) {
  switch (reward.kind) {
    case RewardKind::Gems: NoticeGems(reward.count); break;
    case RewardKind::Boost: NoticeItem(reward.boost, reward.count); break;
    // Leaves the widgets as they were.
    case RewardKind::Lives: break;
  }
}

void UiNotice::DisplayInfo(std::string_view messageKey, const eng::PictureRef& picture, int count) {
  shownKey_ = std::string(messageKey);
  if (eng::Text* t = message.get()) t->text = messageKey.empty() ? std::string() : Tr(messageKey);
  if (eng::Image* i = icon.get()) {
    i->sprite = picture;
    // Without a picture an image draws a plain rectangle: hide it instead.
    i->SetEnabled(picture != nullptr);
    i->SetNativeSize();
  }
  if (eng::Text* t = amount.get()) t->text = "x" + std::to_string(count);
}

void UiNotice::OnEnable() {
  UiBase::OnEnable();
  if (eng::Object* g = glow.get()) {
    // Without this, enabling the notice again would add a second endless turn to the first.
    eng::tween::Kill(*g);
    g->transform().SetLocalRotation(0);
    // A full turn ends at the angle it began with, so the loop repeats without a jump: 360 degrees
    // in 8 seconds, 45 a second.
    eng::tween::RotateZ(*g, -360, kGlowTurnSeconds, eng::RotateMode::FastBeyond360)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1)
        .SetUpdate(true);
  }
}

}  // namespace cub
