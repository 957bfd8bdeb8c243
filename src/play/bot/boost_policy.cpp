/*
 * Decides whether the bot uses a boost before its ordinary shot. A rainbow bubble already in the
 * launcher is aimed at once, whatever the stock or risk; otherwise held boosts are considered in a
 * fixed order, with at most one press per call. An empty result hands the turn back to AutoPlayer,
 * which goes on with its own choice.
 */
#include "play/bot/boost_policy.h"

#include <algorithm>

#include "economy/init_script.h"
#include "field/ball.h"
#include "field/level_data.h"
#include "play/boost_variables.h"
#include "play/bot/field_model.h"
#include "play/mainscript.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace cub {
namespace {

// The press on the boost button of that name, when it is on screen.
std::optional<PlayCommand> PressButton(eng::World& w, const char* name) {
  eng::Object* button = w.Find(name);
  // Next returns this result directly, so a missing button ends the boost search for this call
  // instead of moving on to the next boost.
  if (!button) return std::nullopt;
  eng::Log::Debug("BoostPolicy: the level is at risk; the bot presses {}", name);
  return PlayCommand{PlayCommand::Kind::Press, eng::Vec2(button->transform().position())};
}

// Where a rainbow bubble does best: it joins every chain it touches, so each landing is valued
// as a bubble of the best of the colours in play.
AutoPlayer::Choice RainbowAim(const FieldModel& model, const std::vector<int>& landings) {
  // Starts with landing -1 and keeps it when no colour has a predicted landing, which Next checks
  // before aiming.
  AutoPlayer::Choice best;
  for (const auto& [key, colour] : mainscript::colorsDict) {
    AutoPlayer::Choice c = AutoPlayer::Best(model, colour, landings);
    if (c.value > best.value) best = c;
  }
  return best;
}

}  // namespace

bool BoostPolicy::LevelAtRisk(int movesLeft, int cubsLeft) {
  // The floor of 3 matters for a single cub, where doubling gives only 2; with 4 cubs the risk
  // starts at 8 moves. With no cubs left there is no risk.
  return cubsLeft > 0 && movesLeft <= std::max(3, 2 * cubsLeft);
}

std::optional<PlayCommand> BoostPolicy::Next(eng::World& w, const FieldModel& model, const std::vector<int>& landings,
                                             const Ball& current, const AutoPlayer::Choice& best) {
  if (current.colorBoost) {
    AutoPlayer::Choice c = RainbowAim(model, landings);
    if (c.landing >= 0) return PlayCommand{PlayCommand::Kind::Aim, c.aim};
    return std::nullopt;
  }
  const bool held = InitScript::AimBoost > 0 || InitScript::ExtraSwitchBallsBoost > 0 || InitScript::ColorBallBoost > 0;
  if (!held || !LevelAtRisk(int(LevelData::LimitAmount()), model.CubsLeft())) return std::nullopt;
  // The flag shows that the boost is already active, so remaining stock is not spent on it again.
  if (InitScript::AimBoost > 0 && !BoostVariables::AimBoost) return PressButton(w, "AimBoost");
  if (InitScript::ExtraSwitchBallsBoost > 0 && !BoostVariables::ExtraSwitchBallsBoost)
    return PressButton(w, "ExtraSwitchBallsBoost");
  // The negative landing is tested first because Place needs a real cell index. Only popped
  // bubbles count here, not the value of the choice.
  const bool popsNothing = best.landing < 0 || model.Place(best.landing, current.itemKind() ? current.itemKind()->color
                                                                                              : current.originalColor)
                                                       .popped == 0;
  if (InitScript::ColorBallBoost > 0 && popsNothing && current.PowerUp() == Powerups::NONE)
    return PressButton(w, "ColorBallBoost");
  return std::nullopt;
}

}  // namespace cub
