#pragma once
// What the field needs from the level that hosts it. Bubbles and cells read and write the
// shot state kept here (the bubble in flight, the launcher bubble, the aim lines' results, the
// field's limits, the floating scan's list), add to the score, draw colours from the colours in
// play, and hand the level the work that spans many bubbles: the blasts, the destruction runs,
// the end-of-shot scan and the blocker.
//
// The level controller (`mainscript`, play/) is the one host: it derives from this class, so
// the members keep the names the game gives them (`ms->newBall`, `mainscript::Score`). The field
// reaches it only through FieldHost::Current(), never through play/ headers, so the field builds
// and tests without the play library.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "field/colors_dict.h"
#include "field/field_templates.h"
#include "field/item_enums.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace eng {
class Component;
class Object;
}  // namespace eng

namespace cub {

class Ball;
class Square;

class FieldHost {
 public:
  using Callback = std::function<void()>;
  using BallList = std::vector<eng::Ref<Ball>>;

  /// The host of the current scene's field, or null (no level, or its controller is gone).
  static FieldHost* Current();

  // ---- process-wide state
  /// The level's score: 0 at level start, every scored bubble adds its points.
  static std::int32_t Score;
  /// The colours on the field (keys 0.. in order first met), refilled by the controller.
  static ColorsDict colorsDict;
  /// While set, a release does not shoot.
  static bool StopControl;

  // ---- the shot state, in the order of the game's data model
  int currentLevel = 1;             // the level being played (stored "OpenLevel")
  eng::Ref<Ball> lauchingBall;      // the bubble in the launcher box
  eng::Ref<eng::Object> newBall;    // the bubble in flight; empty: no shot in progress
  BallList controlArray;            // floating scan: bubbles known to hang from the top
  // Floating scan: a bubble is in controlArray while its scanControlMark equals controlMark,
  // and on the scan's walk list while its scanPathMark equals pathMark (bumping a mark empties
  // its list at once), so "is it in the list" is one compare and the scan stays linear.
  std::uint64_t controlMark = 1, pathMark = 1;
  float dropDownTime = 0;           // game time after which cells are re-bound once; 0: none
  bool isPaused = false;            // scene
  bool gameOver = false;            // scene
  float bottomBorder = -6.0f;       // scene: field limits read by flying bubbles
  float leftBorder = -3.5f;
  float rightBorder = 3.5f;
  eng::Ref<Square> boxCatapults;    // scene: the launcher box
  eng::Ref<eng::Object> TopBorder;  // scene: the top border
  eng::Ref<eng::Object> Balls;      // scene: parent of the field's bubbles ("-Ball")
  /// Bubbles already wobbling in the current hit wobble (Ball's HitAnimTable); emptied at
  /// creation and before each wobble.
  std::vector<eng::Ref<Ball>> animTable;
  eng::Ref<Ball> latestLaunchedBall;  // the last shot bubble that came to rest
  int countOfPreparedToDestroy = 0;   // size of the last matched group
  float lowerLineAngle = -2.5f;       // lowest height a release may aim at
  std::string popupScore = kPopupScoreTemplate;  // scene: floating score template
  std::string cubPrefab = kCubTemplate;          // scene: the rescued cub template
  eng::Ref<eng::Object> newBall2;     // the shot bubble again; emptied when the floating scan begins
  std::array<bool, 3> touchTheBorder{};         // per aim line: reached its bubble off a wall
  std::array<eng::Ref<Square>, 3> reverseMesh;  // per aim line: landing cell at the top border
  std::array<eng::Vec2, 3> collidingPoints{};   // per aim line: where it met a wall
  BallList destroyingBalls;           // destroyed or dropped since the blocker last released
  /// Per aim line: the field bubble the line ends on.
  std::array<eng::Ref<Ball>, 3>& ballOnLine() { return ballOnLine_; }

  // ---- what the field asks of the level
  /// The area blast around a bubble (FIRE radius 2, TRIPLE radius 1).
  virtual void DestroyAround(Ball* thisBall, int radius, Powerups powerUp, Callback callback) = 0;
  /// The GROW power-up: plants bubbles of its colour around it.
  virtual void GrowEffectPub(Ball* thisBall, Callback callback) = 0;
  /// The line blast (or, with waterEffect, the water wave) along ball's row.
  virtual void DestroyLine(Ball* ball, bool waterEffect, Callback callback) = 0;
  /// Destroys one bubble; one tagged "light" blasts its line first.
  virtual void DestroySingle(eng::Object& obj) = 0;
  /// The destruction run over a matched group.
  virtual void DestroyBallsArray(const BallList& b, bool byPower, Callback callback, bool colorball) = 0;
  /// Starts the end-of-shot floating scan (SeekAndDestroyAloneBall).
  virtual void StartSeekAndDestroyAloneBall() = 0;
  /// Marks the game blocked and starts the blocker if needed.
  virtual void BlockGame(ItemColor color) = 0;
  /// Every field bubble recomputes its neighbours.
  virtual void ConnectNearBallsGlobal() = 0;
  /// The combo count of the current shot; setting it plays the combo sound.
  virtual int ComboCount() const = 0;
  virtual void SetComboCount(int v) = 0;
  /// Whether the aiming guide boost is on (the launcher box shows its glow).
  virtual bool AimBoostActive() const = 0;

  /// Forgets the current host and resets Score, colorsDict and StopControl.
  static void ResetHost();

 protected:
  FieldHost() = default;
  virtual ~FieldHost() = default;
  FieldHost(const FieldHost&) = delete;
  FieldHost& operator=(const FieldHost&) = delete;

  /// Makes self (the component that is this host) the current host until it is destroyed.
  void BecomeCurrent(eng::Component& self);
  /// Whether some live host other than this one is current.
  bool OtherIsCurrent() const;
  /// Forgets the current host if it is this one.
  void StopBeingCurrent();

  std::array<eng::Ref<Ball>, 3> ballOnLine_;
};

}  // namespace cub
