// The end of a level in the game scene's flow wiring: the win sequence with its bonus pushes,
// the win banner and panel, and the out-of-moves path with the continue offer.
#include <string_view>
#include <vector>

#include "economy/init_script.h"
#include "economy/stored_keys.h"
#include "field/ball.h"
#include "field/level_data.h"
#include "field/square.h"
#include "flow/game/register_list_in_game.h"
#include "flow/game_event.h"
#include "play/boost_variables.h"
#include "play/mainscript.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/storage/settings.h"
#include "presentation/sound_base.h"
#include "ui/float_text.h"
#include "ui/level_end/ui_failed_banner.h"
#include "ui/level_end/ui_win_menu.h"

namespace cub {
namespace {

void Play(eng::ClipHandle SoundBase::*clip) {
  if (SoundBase* s = SoundBase::Instance()) s->PlaySound(s->*clip);
}

std::vector<eng::Ref<Ball>> FieldBubbles(const mainscript& ms) {
  std::vector<eng::Ref<Ball>> balls;
  const eng::Object* field = ms.Balls.get();
  if (!field) return balls;
  for (const eng::Transform* t : field->transform().children())
    if (t->object().activeInHierarchy())
      if (Ball* b = t->object().GetComponent<Ball>()) balls.push_back(b->ref<Ball>());
  return balls;
}

int BubblesTagged(const eng::World& w, std::string_view tag) {
  int n = 0;
  for (eng::Object* o : w.FindGameObjectsWithTag(tag))
    if (o->GetComponent<Ball>()) ++n;
  return n;
}

// The won level's stars and score into the stored bests, each only ever raised. True when one
// was raised.
bool RaiseStoredBest() {
  const mainscript* ms = mainscript::Instance();
  const int level = ms ? ms->currentLevel : keys::OpenLevel.Get();
  const int stars = ms ? ms->stars : 0;
  bool raised = false;
  if (const auto best = keys::LevelStarsCount(level); best.Get() < stars) {
    best.Set(stars);
    raised = true;
  }
  if (const auto best = keys::Score(level); best.Get() < mainscript::Score) {
    best.Set(mainscript::Score);
    raised = true;
  }
  return raised;
}

}  // namespace

void RegisterListInGame::WinProccess() {
  BoostVariables::ResetBoosts();
  if (!_winStarted) StartSequence(WinAction());
}

eng::Co RegisterListInGame::WinAction() {
  _winStarted = true;
  movesLeftAtWin = int(LevelData::LimitAmount());
  // A life back, which the return to the map spends again. At the cap there is none to give,
  // and then the return spends none either (the win panel is told), so a win never costs a life.
  lifeGivenBack_ = false;
  if (InitScript* init = InitScript::Instance(); init && InitScript::Lifes < InitScript::CapOfLife) {
    init->AddLife(1);
    lifeGivenBack_ = true;
  }
  if (eng::Object* music = world().Find("Music")) music->SetActive(false);
  Play(&SoundBase::winSound);
  for (eng::Object* o : world().FindGameObjectsWithTag("Ball"))
    if (Ball* b = o->GetComponent<Ball>(); b && !b->enabled()) b->StartFall();
  mainscript* ms = mainscript::Instance();
  const std::vector<eng::Ref<Ball>> field = ms ? FieldBubbles(*ms) : std::vector<eng::Ref<Ball>>{};
  for (const auto& ref : field)
    if (Ball* b = ref.get()) b->StartFall();

  // One bonus push a move left: the bubble in the next-bubble box leaves every 0.1 s plus a
  // frame while the launcher refills the box. The count is tested first, so a win with no move
  // left pushes nothing (and the counter never shows -1).
  double emptySince = -1;
  while (LevelData::LimitAmount() > 0) {
    ms = mainscript::Instance();
    Square* second = ms ? ms->boxSeconds.get() : nullptr;
    if (!second || !second->Busy()) {
      // The launcher refills the box within a frame or two; one that stays empty (no level,
      // no bubble to make) must not hold the win for ever.
      if (emptySince < 0) emptySince = world().time().time;
      if (world().time().time - emptySince > kLongestEmptyBox) {
        eng::Log::Warning("RegisterListInGame: the next-bubble box stays empty; {} bonus moves not pushed",
                          LevelData::LimitAmount());
        break;
      }
    } else {
      emptySince = -1;
      co_await eng::Seconds(kBonusPushSeconds);
      ms = mainscript::Instance();
      second = ms ? ms->boxSeconds.get() : nullptr;
      if (Ball* b = second ? second->Busy() : nullptr) {
        LevelData::SetLimitAmount(LevelData::LimitAmount() - 1);
        second->busy.reset();
        if (eng::Object* parent = ms->Balls.get()) b->transform().SetParent(&parent->transform(), true);
        b->object().SetTag("Ball");
        b->PushBallAfterWin();
      }
    }
    co_await eng::NextFrame();
    MovesCount();
  }
  for (const auto& ref : field)
    if (Ball* b = ref.get()) b->StartFall();

  // The sweep: whatever is still tagged "Ball" and not falling is pushed off as well, until
  // no bubble is left (falling ones count until the catcher has them).
  const double sweepStart = world().time().time;
  while (BubblesTagged(world(), "Ball") > 0) {
    if (world().time().time - sweepStart > kLongestSweep) {
      eng::Log::Warning("RegisterListInGame: bubbles still in play after {} s of sweeping", kLongestSweep);
      break;
    }
    co_await eng::Seconds(kSweepSeconds);
    for (eng::Object* o : world().FindGameObjectsWithTag("Ball")) {
      Ball* b = o->GetComponent<Ball>();
      if (!b || b->falling) continue;
      o->SetTag("Destroy");
      b->PushBallAfterWin();
    }
  }
  co_await eng::Seconds(kAfterSweepSeconds);

  GameEvent::SetGameStatus(GameState::WinBanner);
  Play(&SoundBase::aplauds);
  keys::Won.Set(1);
  RaiseStoredBest();
  // The level's result is progress: written now, not only at the program's exit.
  eng::Settings::Save();
  ms = mainscript::Instance();
  eng::Log::Debug("Level {} won with {} stars and {} points", ms ? ms->currentLevel : keys::OpenLevel.Get(),
                  ms ? ms->stars : 0, mainscript::Score);
}

void RegisterListInGame::WinBanner() {
  auto* ui = UiFloatText::Instance();
  if (ui && !ui->youWinBanner && winBanner) ui->youWinBanner = winBanner;
  if (ui && ui->youWinBanner) return ui->PreWinBanner();
  if (auto* banner = winBanner.get()) return banner->SetActive(true);
  // No banner in this scene: nothing would end it, so the panel follows at once.
  eng::Log::Warning("RegisterListInGame: no win banner; going straight to WinMenu");
  GameEvent::SetGameStatus(GameState::WinMenu);
}

void RegisterListInGame::WinMenu() {
  // Bubbles that were still falling when the banner came are caught meanwhile, and their
  // points count: the panel's score is the level's final one, and the stored best follows it.
  if (RaiseStoredBest()) eng::Settings::Save();
  const mainscript* ms = mainscript::Instance();
  UiWinMenu::OpenUi({.stars = ms ? ms->stars : 0, .score = mainscript::Score, .lifeGivenBack = lifeGivenBack_});
}

void RegisterListInGame::OutOfMove() {
  auto self = ref<RegisterListInGame>();
  auto then = [self] {
    // Moves added meanwhile keep the level going: no offer then.
    if (self && LevelData::LimitAmount() <= 0) GameEvent::SetGameStatus(GameState::PreFailed);
  };
  if (auto* ui = UiFloatText::Instance()) return ui->OutOfMove(then);
  StartSequence([](auto then) -> eng::Co {
    co_await eng::Seconds(UiFloatText::kOutOfMoveSeconds);
    then();
  }(then));
}

void RegisterListInGame::PreFailed() {
  auto self = ref<RegisterListInGame>();
  UiFailedBanner::OpenUi([self](int moves) {
    LevelData::SetLimitAmount(LevelData::LimitAmount() + float(moves));
    if (auto* r = self.get()) r->MovesCount();
  });
}

void RegisterListInGame::GameOver() { BoostVariables::ResetBoosts(); }

}  // namespace cub
