/*
 * Shows a won level's result, then hands over to the map or to a replay. OpenUi stores the result
 * once it has the panel, and OnFinished later starts two coroutines that read it, one for the
 * stars and one for the score. The score count also writes the best score into the level record,
 * which OnDisable saves. RegisterSceneLoad has to run before ReturnMap, because ReturnMap sets the
 * leaving flag that makes it return early.
 */
#include "ui/level_end/ui_win_menu.h"

#include <algorithm>
#include <string>

#include "economy/init_script.h"
#include "economy/level_extra_data.h"
#include "economy/stored_keys.h"
#include "flow/clocks/clock_manager.h"
#include "flow/game_event.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/render/text.h"
#include "presentation/sound_base.h"
#include "ui/level_end/level_end_common.h"
#include "ui/ui_manager.h"

namespace cub {
namespace {
constexpr float kCountFrame = 0.00001f;  // "one frame" of the count: the shortest wait there is
constexpr eng::Vec3 kStarFrom{2.2f, 2.2f, 1};
constexpr float kStarLandSeconds = 0.35f;

// The next level's start panel on the map once it has loaded: one listener a process, for the
// one scene change after "Next" (the panel is gone by then).
struct NextLevelAfterMap {
  // Zero means that no listener is waiting.
  int subscription = 0;
  void Arm(eng::World& w, int wonLevel) {
    // Arming again replaces a listener still waiting, so one scene change opens at most one start
    // panel.
    if (subscription) w.activeSceneChanged.Unsubscribe(subscription);
    eng::World* world = &w;
    subscription = w.activeSceneChanged.Subscribe([this, world, wonLevel](const std::string&, const std::string&) {
      // Unsubscribing first makes this a single shot; later scene changes open nothing.
      world->activeSceneChanged.Unsubscribe(subscription);
      subscription = 0;
      ClockManager::Instance().CreateTriggerClock(UiWinMenu::kNextPanelSeconds, [wonLevel] {
        // Stored before the status changes, because the start panel reads its level from there:
        // after a win on level 7 it shows 8.
        keys::OpenLevel.Set(wonLevel + 1);
        GameEvent::SetGameStatus(GameState::PlayMenu);
      });
    });
  }
};

NextLevelAfterMap& NextLevel() {
  static NextLevelAfterMap next;
  return next;
}
// A new process (a test) has a new world: the old listener's id means nothing there.
const eng::ResetOnNewProcess kReset{"UiWinMenu", [] { NextLevel().subscription = 0; }};
}  // namespace

UiWinMenu* UiWinMenu::OpenUi(Result r) {
  eng::Object* panel = UiManager::Instance().OpenUi(UiTag::MenuWin);
  UiWinMenu* win = panel ? panel->GetComponent<UiWinMenu>() : nullptr;
  if (!win) return nullptr;
  win->result = r;
  win->currentLevel = keys::OpenLevel.Get();
  if (auto* t = win->level.get()) t->text = std::to_string(keys::OpenLevelOrZero.Get());
  TrackLevelEvent("GameWin", win->currentLevel);
  return win;
}

void UiWinMenu::OnEnable() {
  counted_ = false;
  leaving_ = false;
  for (auto& s : stars)
    if (auto* o = s.get()) o->SetActive(false);
  for (auto& fx : starEffects)
    if (auto* o = fx.get()) o->SetActive(false);
  if (auto* t = score.get()) t->text = std::to_string(0);  // (a literal here trips a g++ 12 warning)
  UiBase::OnEnable();
}

void UiWinMenu::OnFinished() {
  auto self = ref<UiWinMenu>();
  StartSequence(RevealStars(self));
  StartSequence(CountScore(self));
}

eng::Co UiWinMenu::RevealStars(eng::Ref<UiWinMenu> self) {
  for (int i = 0; i < 3; ++i) {
    UiWinMenu* me = self.get();
    // With 2 stars the loop reveals slots 0 and 1 and ends here at i = 2.
    if (!me || i >= me->result.stars) co_return;
    if (eng::Object* star = me->stars[std::size_t(i)].get()) {
      // Each star drops into its slot from large, with a bounce.
      star->SetActive(true);
      star->transform().SetLocalScale(kStarFrom);
      eng::tween::Scale(*star, {1, 1, 1}, kStarLandSeconds).SetEase(eng::Ease::OutBack).SetUpdate(true);
    }
    // The drop takes 0.35 s of this 0.45 s wait, so the burst and the hit sound follow shortly
    // after the star has landed.
    co_await eng::Seconds(kStarSeconds);
    // The panel may have gone during the wait, so the pointer is fetched again after it.
    me = self.get();
    if (!me) co_return;
    if (eng::Object* fx = me->starEffects[std::size_t(i)].get()) fx->SetActive(true);
    if (SoundBase* s = SoundBase::Instance()) s->PlaySound(s->hit);
    co_await eng::Seconds(kStarEffectSeconds);
  }
}

eng::Co UiWinMenu::CountScore(eng::Ref<UiWinMenu> self) {
  for (int shown = 0;; shown += kScoreStep) {
    UiWinMenu* me = self.get();
    if (!me) co_return;
    // A score of 4180 is shown as 0, 500 and so on up to 4000; 4500 is past it, so the loop ends
    // and the exact score is written below.
    if (shown > me->result.score) break;
    if (auto* t = me->score.get()) t->text = std::to_string(shown);
    co_await eng::Seconds(kCountFrame);
  }
  UiWinMenu* me = self.get();
  if (!me) co_return;
  if (auto* t = me->score.get()) t->text = std::to_string(me->result.score);
  DataLevel& data = LevelExtraData::Instance(me->world()).GetData(std::max(1, me->currentLevel));
  // A replay with a lower score leaves the record as it was.
  data.highestScore = std::max(data.highestScore, me->result.score);
  me->counted_ = true;
}

void UiWinMenu::ReturnMap() {
  if (leaving_) return;  // a second tap while the mask closes
  leaving_ = true;
  // When the win gave no life back, spending one here would cost the player a life for winning.
  if (InitScript* init = InitScript::Instance(); init && result.lifeGivenBack) init->SpendLife(1);
  LeaveLevelForMap(world(), currentLevel);
}

void UiWinMenu::RegisterSceneLoad() {
  // Play stored the furthest unlocked level as LastLevel when the level started, so winning an
  // earlier level again arms nothing.
  if (leaving_ || keys::LastLevel.Get() != currentLevel) return;
  NextLevel().Arm(world(), currentLevel);
}

void UiWinMenu::Restart() {
  if (leaving_) return;
  leaving_ = true;
  ReplayLevel(object());
}

void UiWinMenu::OnDisable() {
  if (LevelExtraData* save = LevelExtraData::Existing()) save->Save();
}

}  // namespace cub
