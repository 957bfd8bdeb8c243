#pragma once
// The game scene's flow wiring: it hangs the handlers of the level on the game statuses and on
// every shot, keeps the moves counter on screen and arms the ten-moves warning. One per game
// scene; its handlers live as long as it is enabled (disabling drops the shot handlers and the
// whole status register, so the next scene starts clean).
//
// Level start path: WaitForPopup -> PrePlayBanner (the ready-go banner) -> Tutorial -> Playing.
// The win sequence, the out-of-moves flow and the panels (WinProccess, OutOfMoves, PreFailed,
// GameOver, WinBanner, WinMenu) are not attached here yet (they open the level panels); until
// then a level ends in WinProccess or OutOfMoves, which is where a headless run stops.
#include "flow/enter_event.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace eng {
class Object;
class Text;
}  // namespace eng

namespace cub {

class Ball;
class KumaAni;
class PaoAni;
class EventRegister;

class RegisterListInGame : public eng::Component {
 public:
  static constexpr const char* kFlyEffect = "Effects/Prefabs/flyEffect";
  static constexpr float kFlyEffectLinger = 2;  // seconds the trail stays where the bubble stopped

  eng::Ref<eng::Text> moves;   // scene: the moves left (with a disabled Outline and a clip)
  eng::Ref<PaoAni> paoAni;     // scene: the cannon
  eng::Ref<KumaAni> bearAni;   // scene: the bear
  /// The ready-go banner (with PrePlayAnimation), handed to the text layer when it has none.
  eng::Ref<eng::Object> readyGoBanner;
  /// The ten-moves banner (it hides itself when its clip ends), handed over likewise.
  eng::Ref<eng::Object> tenMovesBanner;
  bool _winStarted = false;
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
  /// Attaches the status handlers of the level start path.
  void AllEventEnter();
  /// Tutorial: the tutorial card of level 1 comes with the panels; every level plays on.
  void Tutorial();
  /// WaitAfterClose: play on.
  void WaitAfterClose();
  /// PrePlayBanner: the ready-go banner (its animation sets Tutorial when it ends).
  void PrePlayBanner();
  /// On every shot: a trail on the bubble being shot, left behind where it stops.
  void FlyEffect();
  void DestroyFlyEffect();

  /// The wiring, in order: moves on field ready; the shot handlers (moves, ten-moves, cannon,
  /// bear, trail); the bear's status handlers; the status handlers of the level start.
  void OnEnable() override;
  /// Drops the shot handlers and discards the status register.
  void OnDisable() override;

 private:
  eng::Event<>::Id pre10Id_ = 0;
  eng::Event<>::Id stopId_ = 0;
  EnterEvent::Handle warningHandle_;
};

}  // namespace cub
