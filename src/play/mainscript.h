#pragma once
// The level controller (`mainscript`): one per game scene, reached through Instance(). It starts
// the level, decides every frame whether the level is won or out of moves, keeps score, combo,
// stars and the score bar, knows the colours still in play and colours the shooter bubbles with
// them, blocks play while bubbles are destroyed or the field moves, and hosts the destruction
// sequences (mainscript_destruction.cpp) and the swap of current and next bubble
// (mainscript_swap.cpp).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "field/colors_dict.h"
#include "field/field_host.h"
#include "field/item_enums.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"
#include "play/play_templates.h"

namespace eng {
class Object;
}

namespace cub {

class Ball;
class Square;
class creatorBall;
class StartAnimation;
class ProgressBarScript;

class mainscript : public eng::Component, public FieldHost {
 public:
  using Callback = FieldHost::Callback;
  using BallList = FieldHost::BallList;

  /// The level controller of the current scene, or null.
  static mainscript* Instance() { return static_cast<mainscript*>(FieldHost::Current()); }
  // Score, colorsDict, StopControl and the shot state the field shares are FieldHost's.

  // ---- instance fields of the controller alone, in the order of the game's data model
  bool noSound = false;             // stored "noSound" == 1 at level start
  eng::Ref<Square> boxSeconds;      // scene: the next-bubble box
  eng::Ref<cub::creatorBall> creatorBall;  // the grid builder, found as the object "Creator"
  int _comboCount = 0;                // backing value of ComboCount
  std::array<eng::Ref<StartAnimation>, 3> starsObject;  // scene: star marks 1, 2, 3
  int stars = 0;                      // stars earned so far, 0..3
  bool block = false;                 // a bubble was destroyed or the field moves, not yet released
  bool blockCheckStarted = false;     // a blocker sequence runs
  std::string fireEffect = kFireEffect;      // scene: FIRE blast
  std::string tripleEffect = kTripleEffect;  // scene: TRIPLE blast
  eng::Ref<ProgressBarScript> scoreBar;  // scene: the score bar (ProgressBarScript)

  // ---- properties
  int ComboCount() const override { return _comboCount; }
  /// Stores v and plays combo[min(v - 1, 4)] for v >= 1, and combo[3] as well for v >= 6.
  void SetComboCount(int v) override;
  void SetBallOnLine(int num, Ball* b);
  /// BoostVariables::AimBoost.
  bool AimBoostActive() const override;

  // ---- lifecycle
  /// Creation: becomes Instance (a second controller destroys its object), reads "OpenLevel"
  /// and the sound switch, finds "Creator".
  void Awake() override;
  /// Level start: Score 0, noSound, status WaitForPopup, BlockGame on Ball::OnDestroy, "Won" 0.
  void Start() override;
  /// Sound volume, re-binding when dropDownTime is due, StartEnable(Score), status decision.
  void Update() override;
  void OnDestroy() override;

  // ---- level controller (mainscript.cpp)
  /// Stars and score bar for the given score; called every frame.
  void StartEnable(int score);
  /// The score bar's fill for a score: score / star3 in the game's single-precision formula.
  static float ScoreBarFraction(int score);
  /// The per-frame win / out-of-moves decision.
  void CheckStatus();
  /// Marks the game blocked and starts the blocker if needed (colour unused).
  void BlockGame(ItemColor color) override;
  /// The blocker: waits until nothing is pending, the field is still and the status is not
  /// BlockedGame, then clears block.
  eng::Co GameBlocker();
  /// Re-binds bubbles within 0.1 of an empty cell's centre to it, then waits 0.2 s.
  eng::Co getBallsForMesh();
  /// A new shooter bubble at position, coloured from the colours in play.
  Ball* CreateFirstBall(eng::Vec3 position);
  /// Every field bubble (tag "Ball", layer 9) recomputes its neighbours, unless nothing the
  /// lists depend on has changed since the last pass (then they are as that pass left them).
  void ConnectNearBallsGlobal() override;
  /// Tests: a pass that keeps the lists also builds them and counts the bubbles whose list
  /// would have differed.
  static inline bool checkKeptNeighbourLists = false;
  static inline std::uint64_t keptNeighbourPasses = 0;
  static inline std::uint64_t wrongNeighbourLists = 0;
  /// Refills colorsDict from the Simple and Cub field bubbles.
  void GetColorsInGame();
  /// Recolours the launcher bubble when its colour has left the field.
  void SetColorsForNewBall();

  // ---- swap (mainscript_swap.cpp)
  /// Swaps the current and the next bubble unless refused.
  void ChangeBoost();

  // ---- destruction sequences (mainscript_destruction.cpp)
  /// Starts DestroyCor over b.
  void DestroyBallsArray(const BallList& b, bool byPower, Callback callback, bool colorball) override;
  /// One bubble per physics step, numbering their scoreCombo 2, 3, ...
  eng::Co DestroyCor(BallList b, bool byPower, Callback callback, bool colorball);
  /// Starts DestroyAroundCor (FIRE radius 2, TRIPLE radius 1).
  void DestroyAround(Ball* thisBall, int radius, Powerups powerUp, Callback callback) override;
  eng::Co DestroyAroundCor(eng::Ref<Ball> thisBall, int radius, Powerups powerUp, Callback callback);
  /// Starts GrowEffect.
  void GrowEffectPub(Ball* thisBall, Callback callback) override;
  eng::Co GrowEffect(eng::Ref<Ball> thisBall, Callback callback);
  /// The bubbles on a horizontal line through ball, ball first.
  BallList GetLine(Ball* ball);
  /// Line blast (or, with waterEffect, the water wave) along ball's row.
  void DestroyLine(Ball* ball, bool waterEffect, Callback callback) override;
  eng::Co WaterEffectCor(eng::Ref<Ball> ball, std::vector<eng::Ref<Square>> b, Callback callback);
  /// Destroys one bubble; one tagged "light" blasts its line first.
  void DestroySingle(eng::Object& obj) override;
  /// The end of every shot: drops floating bubbles and gives the turn back.
  eng::Co SeekAndDestroyAloneBall();
  /// Starts SeekAndDestroyAloneBall as this controller's sequence.
  void StartSeekAndDestroyAloneBall() override;
  /// Makes the given bubbles fall.
  void FallBalls(const BallList& b);

  /// Forgets the instance and resets Score, colorsDict and StopControl (tests).
  static void Reset();

 private:
  bool FieldMoving() const;
  /// Some bubble in destroyingBalls is still there, breakable and not yet destroyed.
  bool DestructionPending() const;

  int destroyHandler_ = 0;  // BlockGame on Ball::OnDestroy

  /// What the last neighbour pass read besides the physics' shapes: each bubble tagged "Ball"
  /// with its layer and, for one on the field layer, the centre it asked about.
  struct NeighbourPassSeen {
    const eng::Object* object = nullptr;
    int layer = 0;
    eng::Vec2 centre;
  };
  bool NeighbourListsStand(const std::vector<eng::Object*>& tagged, std::uint64_t physics) const;
  bool neighbourPassValid_ = false;
  std::uint64_t neighbourPassPhysics_ = 0;  // the physics' state version at that pass
  std::uint64_t neighbourPassLookups_ = 0;  // the world's lookup version at that pass
  std::vector<NeighbourPassSeen> neighbourPassSeen_;
};

}  // namespace cub
