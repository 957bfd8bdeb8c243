#include "ui/shops/ui_luck_plate.h"

#include <cmath>
#include <string>

#include "economy/check_time.h"
#include "economy/reward_lib.h"
#include "economy/reward_lib_wheel.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/render/button.h"
#include "platform/render/text.h"
#include "presentation/sound_base.h"
#include "ui/notice/ui_notice.h"
#include "ui/notice/ui_notice_little.h"
#include "ui/shops/reward_video.h"
#include "ui/notice/open_in_front.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub {

UiLuckPlate* UiLuckPlate::OpenUi() {
  UiLuckPlate* plate = OpenInFront<UiLuckPlate>(UiTag::LuckPlate);
  if (plate) plate->Display();
  return plate;
}

void UiLuckPlate::OnEnable() {
  UiBase::OnEnable();
  Display();
}

void UiLuckPlate::Display() {
  if (eng::Text* t = count.get())
    t->text = std::to_string(CheckTime::One().LuckTable()) + "/" + std::to_string(kSpinsPerDay);
}

void UiLuckPlate::VideoClick() {
  if (_isRotate) return;
  PlaySoundButton();
  if (CheckTime::One().LuckTable() <= 0) {
    if (UiNoticeLittle* notice = UiNoticeLittle::OpenUi()) notice->NoticeTomorrow();
    return;
  }
  ShowRewardVideo(RewardLib::kLuckWheel, [] {
    // The video covered the wheel; it may have been closed meanwhile: it opens again to spin.
    if (UiLuckPlate* plate = OpenUi()) plate->Spin();
  });
}

void UiLuckPlate::Spin() {
  if (_isRotate) return;
  SetTurning(true);
  lastAngle_ = LuckWheelTable::Get().DrawAngle();
  StartSequence(SpinTo(lastAngle_));
}

eng::Co UiLuckPlate::SpinTo(float angle) {
  if (eng::Object* wheel = plane.get()) {
    // From where the last spin stopped, read as an angle of one turn, so every spin runs forward
    // through its five turns.
    eng::Transform& t = wheel->transform();
    float from = std::fmod(t.localRotation(), 360.f);
    if (from < 0) from += 360;
    t.SetLocalRotation(from);
    eng::tween::Kill(*wheel);
    eng::tween::RotateZ(*wheel, angle + kExtraTurns, kSpinSeconds, eng::RotateMode::FastBeyond360).SetEase(curve);
  }
  // The ratchet's clicks slow with the wheel over its last part of a second.
  co_await eng::Seconds(kSpinSeconds - kRunDownSeconds);
  if (SoundBase* s = SoundBase::Instance()) s->PlaySound(s->kreakWheel);
  co_await eng::Seconds(kRunDownSeconds);
  GrantPrize(angle);
  SetTurning(false);
}

void UiLuckPlate::SetTurning(bool turning) {
  _isRotate = turning;
  if (eng::Button* b = spinButton.get()) b->interactable = !turning;
}

void UiLuckPlate::GrantPrize(float angle) {
  const Reward prize = LuckWheelTable::Get().PrizeAt(angle);
  CheckTime& today = CheckTime::One();
  today.SetLuckTable(today.LuckTable() - 1);
  Display();
  eng::Log::Debug("Luck wheel stops at {} degrees", angle);
  if (UiNotice* notice = UiNotice::OpenUi()) notice->NoticeReward(prize);
  RewardLib::Grant(prize);
}

void UiLuckPlate::UiClose() {
  if (_isRotate) return;
  UiPanel::UiClose();
}

}  // namespace cub
