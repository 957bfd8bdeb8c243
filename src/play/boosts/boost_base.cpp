/*
 * Runs the part of a button press that the boosts share. Click picks its path from the check mark,
 * whose active state is the record of use here; there is no separate flag. An accepted press ends
 * in the derived class's SpendBoost, directly or after a shop purchase. The stock itself lives in
 * InitScript, so the text is rewritten after each change.
 */
#include "play/boosts/boost_base.h"

#include <string>

#include "flow/game_event.h"
#include "play/boosts/color_ball_boost.h"
#include "play/boosts/lasting_boosts.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/render/text.h"
#include "presentation/sound_base.h"
#include "ui/notice/ui_notice.h"
#include "ui/shops/boost_shop.h"

namespace cub {

std::unique_ptr<BoostBase> BoostBase::Choice(BoostType type) {
  switch (type) {
    case BoostType::ExtraSwitchBallsBoost: return std::make_unique<ExtraSwitchBallsBoost>();
    case BoostType::ColorBallBoost: return std::make_unique<ColorBallBoost>();
    case BoostType::AimBoost: return std::make_unique<AimBoost>();
  }
  // A value outside the three, such as a cast integer, ends here, so callers must handle null.
  return nullptr;
}

void BoostBase::Click() {
  if (GameEvent::GameStatus() != GameState::Playing) return;
  if (InUse())
    ClickOnEnable();
  else
    ClickOnDisable();
}

void BoostBase::ClickOnDisable() {
  if (auto* sound = SoundBase::Instance()) sound->PlaySound(sound->click);
  if (Stock() > 0) {
    SpendBoost();
    return;
  }
  // The shop may outlive this button (a scene change while it is open): the purchase only
  // reaches a boost whose button still exists.
  BoostShop* shop = BoostShop::OpenUi();
  if (!shop) {
    eng::Log::Error("BoostBase: the boost shop did not open for boost {}", int(m_BoostType));
    return;
  }
  eng::Ref<eng::Component> self = owner;
  shop->SetBoost(m_BoostType, [this, self](int price) {
    if (self) Purchased(price);
  });
}

// The bought item enters the stock before SpendBoost takes one out: 0 becomes 1, then 0 again. If
// SpendBoost declines, the item stays in stock.
void BoostBase::Purchased(int price) {
  BuyBoost(1, price);
  if (UiNotice* notice = UiNotice::OpenUi()) notice->NoticeItem(m_BoostType, 1);
  SpendBoost();
}

void BoostBase::BuyBoost(int amount, int price) {
  if (auto* economy = InitScript::Instance())
    economy->SpendGems(price);
  else
    InitScript::Gems -= price;
  InitScript::ChangeItemCount(m_BoostType, amount);
  ShowCount();
}

int BoostBase::Stock() const { return InitScript::BoostTypeSwitch(m_BoostType); }

void BoostBase::ShowCount() { SetText(std::to_string(Stock())); }

void BoostBase::SetText(const std::string& text) {
  if (auto* t = _countText.get()) t->text = text;
}

void BoostBase::SetCheck(bool check) {
  if (auto* o = UsingDisplay.get()) o->SetActive(check);
}

// A missing check mark reads as not in use, so a press then goes to ClickOnDisable.
bool BoostBase::InUse() const {
  auto* o = UsingDisplay.get();
  return o && o->activeSelf();
}

// The stock changes before ShowCount, which reads it back.
void BoostBase::TakeFromStock() {
  InitScript::ChangeItemCount(m_BoostType, -1);
  ShowCount();
  SetCheck(true);
}

}  // namespace cub
