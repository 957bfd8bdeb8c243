/*
 * Maps a drawn number to a gift through rising limits, and credits the gift before opening its
 * notice.
 */
#include "ui/level_start/gift_reward.h"

#include "economy/init_script.h"
#include "ui/notice/ui_notice.h"

namespace cub {

// The first limit above the value wins, so 65 passes the three single boosts and gives two of
// AimBoost. Over an even draw of 0..99 a single boost has 20 chances each, a double boost or the
// gems 10.
GiftReward GiftFor(int v) {
  if (v < 20) return {false, BoostType::ColorBallBoost, 1};
  if (v < 40) return {false, BoostType::AimBoost, 1};
  if (v < 60) return {false, BoostType::ExtraSwitchBallsBoost, 1};
  if (v < 70) return {false, BoostType::AimBoost, 2};
  if (v < 80) return {false, BoostType::ExtraSwitchBallsBoost, 2};
  if (v < 90) return {false, BoostType::ColorBallBoost, 2};
  return {true, BoostType{}, 10};
}

void GrantGift(const GiftReward& r) {
  if (r.gems) {
    if (InitScript* init = InitScript::Instance()) init->AddGems(r.count);
    if (UiNotice* notice = UiNotice::OpenUi()) notice->NoticeGems(r.count);
    return;
  }
  InitScript::ChangeItemCount(r.boost, r.count);
  if (UiNotice* notice = UiNotice::OpenUi()) notice->NoticeItem(r.boost, r.count);
}

}  // namespace cub
