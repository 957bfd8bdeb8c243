#pragma once
// The game scene's flow wiring: it hangs the handlers of the level on the game statuses and on
// every shot, keeps the moves counter on screen, arms the ten-moves warning, runs the win
// sequence and opens the banners and level panels each status calls for. One per game scene;
// its handlers live as long as it is enabled (disabling drops the shot handlers and the whole
// status register, so the next scene starts clean).
//
// Level start: WaitForPopup -> PrePlayBanner (ready-go banner) -> Tutorial -> Playing (with the
//   level's tutorial card where it has one).
// Win:  WinProccess -> win sequence (bonus pushes for the moves left, the field swept, stars and
//   best score stored) -> WinBanner (win banner) -> WinMenu (win panel).
// Loss: OutOfMoves -> out-of-moves text -> PreFailed (continue offer) -> WaitAfterClose -> Playing
//   with extra moves, or GameOver with the failure panel.
// (register_list_in_game_end.cpp holds the win and loss handlers.)
#include "flow/enter_event.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

namespace cub {

class Ball;
class KumaAni;
class PaoAni;
class EventRegister;
class TutorialCard;

class RegisterListInGame : public eng::Component {
 public:
  static constexpr const char* kFlyEffect = "Effects/Prefabs/flyEffect";
  static constexpr float kFlyEffectLinger = 2;  // seconds the trail stays where the bubble stopped
  static constexpr float kBonusPushSeconds = 0.1f;  // between two bonus pushes after a win
  static constexpr float kSweepSeconds = 0.1f;      // between two sweeps of the bubbles left
  static constexpr float kAfterSweepSeconds = 1;    // the swept field, then the win banner
  static constexpr double kLongestEmptyBox = 1;     // seconds the bonus pushes wait for a bubble
  static constexpr double kLongestSweep = 15;       // seconds the sweep waits for the field to clear

  eng::Ref<eng::Text> moves;   // scene: the moves left (with a disabled Outline and a clip)
  eng::Ref<PaoAni> paoAni;     // scene: the cannon
  eng::Ref<KumaAni> bearAni;   // scene: the bear
  /// The ready-go banner (with PrePlayAnimation), handed to the text layer when it has none.
  eng::Ref<eng::Object> readyGoBanner;
  /// The ten-moves banner (it hides itself when its clip ends), handed over likewise.
  eng::Ref<eng::Object> tenMovesBanner;
  /// The win banner (with WinBannerAnimation), handed over likewise.
  eng::Ref<eng::Object> winBanner;
  /// The in-level tutorial card (a TutorialCard), shown when play starts on a level that has one.
  eng::Ref<TutorialCard> tutorialCard;
  bool _winStarted = false;
  /// Moves the player had left when the level was won (before the bonus pushes spend them);
  /// -1 until a level of this scene is won. Reports read it.
  static inline int movesLeftAtWin = -1;
  eng::Ref<Ball> control;      // the bubble being shot, holder of the flight effect
  eng::Ref<eng::Object> effect;  // the current flight effect

  /// The status register.
  static EventRegister& Register();

  /// Shows the moves left ("25").
  void MovesCount();
  /// On every shot: at exactly 10 moves left, arms the warning for the next Playing.
  void RegisterPre10Move();
  /// The ten-moves warning: banner, red outlined counter, its clip, the alert sound; once.
  void Moves10Warring();
  /// Attaches every status handler.
  void AllEventEnter();
  /// Tutorial: play starts, with the level's tutorial card when it has one.
  void Tutorial();
  /// WaitAfterClose: play on.
  void WaitAfterClose();
  /// PrePlayBanner: the ready-go banner (its animation sets Tutorial when it ends).
  void PrePlayBanner();
  /// On every shot: a trail on the bubble being shot, left behind where it stops.
  void FlyEffect();
  void DestroyFlyEffect();

  // ---- the end of the level (register_list_in_game_end.cpp)
  /// WinProccess: the boost flags are cleared; the win sequence starts once a scene.
  void WinProccess();
  /// The win sequence: a life back, the field drops, one bonus push per move left (every
  /// kBonusPushSeconds plus a frame), the rest swept away, then WinBanner with the stars and
  /// the best score stored (only ever raised) and "Won" 1.
  eng::Co WinAction();
  /// WinBanner: the win banner (its animation sets WinMenu when it ends).
  void WinBanner();
  /// WinMenu: the win panel, with the level's stars and score; the stored bests are raised to
  /// them again (bubbles caught after the banner still score).
  void WinMenu();
  /// OutOfMoves: the out-of-moves text; when it hides, PreFailed if the moves are still spent.
  void OutOfMove();
  /// PreFailed: the continue offer; extra moves bought or earned are added to the level's.
  void PreFailed();
  /// GameOver: the boost flags are cleared (the offer has opened the failure panel).
  void GameOver();

  /// The wiring, in order: moves on field ready; the shot handlers (moves, ten-moves, cannon,
  /// bear, trail); the bear's status handlers; the status handlers of the level start.
  void OnEnable() override;
  /// Drops the shot handlers and discards the status register.
  void OnDisable() override;

 private:
  eng::Event<>::Id pre10Id_ = 0;
  eng::Event<>::Id stopId_ = 0;
  EnterEvent::Handle warningHandle_;
  bool lifeGivenBack_ = false;  // the win sequence added a life (none at the cap)
};

}  // namespace cub
