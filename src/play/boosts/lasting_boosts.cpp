/*
 * Spending either boost sets its flag, then takes it from stock; the aim flag is on before the
 * launcher box's CheckAimBoost runs.
 */
#include "play/boosts/lasting_boosts.h"

#include "field/square.h"
#include "play/boost_variables.h"
#include "play/mainscript.h"

namespace cub {

void AimBoost::SpendBoost() {
  BoostVariables::AimBoost = true;
  if (auto* ms = mainscript::Instance())
    if (auto* box = ms->boxCatapults.get()) box->CheckAimBoost();
  TakeFromStock();
}

void ExtraSwitchBallsBoost::SpendBoost() {
  BoostVariables::ExtraSwitchBallsBoost = true;
  TakeFromStock();
}

}  // namespace cub
