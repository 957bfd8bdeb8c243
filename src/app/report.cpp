#include "app/report.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "economy/init_script.h"
#include "field/ball.h"
#include "field/level_data.h"
#include "flow/game/register_list_in_game.h"
#include "flow/game_event.h"
#include "play/mainscript.h"
#include "ui/lang.h"
#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace cub {

// A level of a run over several levels, its fields in the order readers see (found by
// nlohmann's lookup for the levels' array).
static void to_json(nlohmann::ordered_json& j, const LevelReport& l) {
  j["level"] = l.level;
  j["outcome"] = l.outcome;
  j["score"] = l.score;
  j["stars"] = l.stars;
  j["movesLeft"] = l.movesLeft;
  j["shotsFired"] = l.shotsFired;
  j["cubsRescued"] = l.cubsRescued;
  j["cubsTotal"] = l.cubsTotal;
  j["videoMoves"] = l.videoMoves;
  j["boughtMoves"] = l.boughtMoves;
}

std::string RunReportJson(const RunReport& r) {
  // ordered_json keeps the fields in the order written here, which is the order readers see.
  nlohmann::ordered_json j;
  j["level"] = r.level;
  j["seed"] = r.seed;
  j["status"] = r.status;
  j["score"] = r.score;
  j["stars"] = r.stars;
  j["movesLeft"] = r.movesLeft;
  j["shotsFired"] = r.shotsFired;
  j["cubsRescued"] = r.cubsRescued;
  j["cubsTotal"] = r.cubsTotal;
  j["bubblesLeft"] = r.bubblesLeft;
  j["colorsInGame"] = r.colorsInGame;
  j["frames"] = r.frames;
  j["simulatedSeconds"] = std::round(r.simulatedSeconds * 1000.0) / 1000.0;
  j["lang"] = r.lang;
  j["lives"] = r.lives;
  j["gems"] = r.gems;
  j["boosts"] = {{"ColorBallBoost", r.colorBallBoost},
                 {"AimBoost", r.aimBoost},
                 {"ExtraSwitchBallsBoost", r.extraSwitchBallsBoost}};
  if (!r.levels.empty() || !r.endReason.empty()) {
    j["levels"] = nlohmann::ordered_json(r.levels);
    j["storedStars"] = r.storedStars;
    j["endReason"] = r.endReason;
  }
  return j.dump();
}

RunReport CollectRunReport(const eng::World& world) {
  RunReport r;
  if (mainscript* ms = mainscript::Instance()) {
    r.level = ms->currentLevel;
    r.stars = ms->stars;
    ms->GetColorsInGame();  // the colours on the field now, by the game's own rule
  }
  r.status = ToString(GameEvent::GameStatus());
  r.score = mainscript::Score;
  // A won level's bonus pushes spend the moves left; the report keeps what the player had left.
  r.movesLeft = RegisterListInGame::movesLeftAtWin >= 0 ? RegisterListInGame::movesLeftAtWin
                                                        : int(LevelData::LimitAmount());
  r.cubsRescued = LevelData::GetTargetCount();
  r.cubsTotal = LevelData::GetTotalTargetCount();
  // Bubbles hanging in the field: not the launcher's, not falling, not on their way out.
  if (const eng::Object* field = world.Find("-Ball"))
    for (const eng::Transform* t : field->transform().children()) {
      const eng::Object& o = t->object();
      const Ball* b = o.GetComponent<Ball>();
      if (b && !o.IsDestroyed() && o.layer() == eng::layers::kBall && !b->falling && !b->_destroyStarted) ++r.bubblesLeft;
    }
  for (const auto& [key, colour] : mainscript::colorsDict) r.colorsInGame.push_back(ToString(colour));
  r.frames = world.time().frameCount;
  r.simulatedSeconds = world.time().time;
  r.lang = Lang::Instance().Language();
  r.lives = InitScript::Lifes;
  r.gems = InitScript::Gems;
  r.colorBallBoost = InitScript::ColorBallBoost;
  r.aimBoost = InitScript::AimBoost;
  r.extraSwitchBallsBoost = InitScript::ExtraSwitchBallsBoost;
  return r;
}

void AddLevelTotals(RunReport& r) {
  if (r.levels.empty()) return;
  r.level = r.levels.back().level;
  r.score = r.stars = r.movesLeft = r.shotsFired = r.cubsRescued = r.cubsTotal = 0;
  for (const LevelReport& l : r.levels) {
    r.score += l.score;
    r.stars += l.stars;
    r.movesLeft += l.movesLeft;
    r.shotsFired += l.shotsFired;
    r.cubsRescued += l.cubsRescued;
    r.cubsTotal += l.cubsTotal;
  }
}

void PrintRunReport(const RunReport& r) {
  std::string line = RunReportJson(r);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

}  // namespace cub
