#pragma once
// A bubble: one component per bubble, on launcher bubbles, bubbles in flight and bubbles in the
// field alike. It applies its kind (picture, attached objects), reads the release of the finger
// and flies, snaps into a free cell, matches its colour group, keeps its neighbour list, falls
// when cut off, and destroys itself (open a shell, free a cub, burst with score and power-up).
// Field bubbles have the component switched off: per-frame and per-step code only runs for
// launcher and flying bubbles; contacts still arrive and are guarded by `setTarget`.
//
// Field names follow the game's design (leading underscores for its private fields); they are
// public because the level controller, the cells, the launcher and the aim line read and write
// them, as the design has it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "field/field_templates.h"
#include "field/item_enums.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace eng {
class Object;
class Transform;
class Collider2D;
class BoxCollider2D;
class CircleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
struct Collision2D;
}  // namespace eng

namespace cub {

struct ItemKind;
class Square;
class bouncer;
class FieldHost;

class Ball;
/// A list of bubbles that may outlive some of them (groups, neighbour lists, runs).
using BallList = std::vector<eng::Ref<Ball>>;
/// An action without arguments; empty means none.
using Action = std::function<void()>;
/// The level controller's record of the bubbles wobbling after one placed shot.
using HitAnimTable = std::vector<eng::Ref<Ball>>;

class Ball : public eng::Component {
 public:
  // ---- Notifications.
  /// Raised at every launch (the moves display listens); emptied by DelegateClear.
  static inline eng::Event<> OnThrew;
  /// Raised when a bubble bursts, with its kind's colour (the level controller's BlockGame).
  /// It hides eng::Component::OnDestroy() inside Ball; the engine still calls that virtual
  /// through the base, and Ball has nothing to do there.
  static inline eng::Event<ItemColor> OnDestroy;
  /// Raised when this bubble stops flying (the launch trail listens).
  eng::Event<> Stop;

  // ---- Kind and look.
  const ItemKind* _itemKind = nullptr;  // entry of the kinds table; never changed through here
  ItemColor originalColor = ItemColor::BLUE;  // colour at first switch-on or last SetColor
  std::vector<eng::Ref<eng::Object>> prefabList;  // attached objects made from kinds' prefabs
  std::string cubGui = "cub";  // picture shown while a freed cub flies to the counter
  std::string waterEffect = kWaterEffect;  // template of the water wave cell
  std::string LeafEffect = kLeafEffect;    // template of the growing plant leaf

  // ---- Launch and flight.
  bool newBall = false;     // sits in the shooting slot and may be shot
  bool touchBegin = false;  // a touch began outside the UI and has not ended
  eng::Vec2 _worldPos;      // pointer in world units at release
  bool _launched = false;   // launched: no more input
  bool setTarget = false;   // flying
  eng::Vec3 target;         // aim point while flying, mirrored at walls; zero after the stop
  eng::Vec2 speed{250, 250};  // unit launch direction (seeds the look-ahead)
  eng::Ref<Ball> _targetBall;  // field bubble the aim line ends on
  bool touchTheBorder = false;  // the aim line bounces off a wall before _targetBall
  eng::Vec3 _dropTarget;        // launch position, later the position where snapping began
  std::int32_t num = 0;         // aim line followed: 0, or 1 and 2 for a triple shot's extras
  bool findMesh = false;        // the snapping search runs
  bool stopedBall = false;      // a free cell is chosen; the next physics step moves there
  eng::Vec3 _meshPos{-1000, -1000, 0};  // chosen cell's position
  bool NotSorting = false;      // placing into a cell does not reorder attached pictures
  eng::Ref<Square> square;      // the bubble's cell once placed
  eng::Ref<eng::Rigidbody2D> _rb;  // launcher and falling bubbles only
  bool _animStarted = false;    // the hit wobble plays

  // ---- Matching and connectivity.
  BallList nearBalls;        // touching bubbles, at most 8, rebuilt by ConnectNearBalls
  std::uint64_t scanControlMark = 0;  // floating scan: in the host's controlArray (FieldHost)
  std::uint64_t scanPathMark = 0;     // floating scan: on the walk list
  bool colorBoost = false;   // rainbow bubble: matches every colour, needs one partner
  bool falling = false;      // detached and falling
  bool isTarget = false;     // holds a cub that counts for the level target

  // ---- Destruction.
  bool _destroyStarted = false;  // any later Destroy returns at once, callback not run
  bool destroyed = false;        // backing value of Destroyed()
  std::int32_t scoreCombo = 1;   // place in the destruction run that removes it; 1 unless set
  std::int32_t index = 20;       // score when scoreCombo is 1
  bool disableBasicExplosion = false;  // no ordinary burst effect
  bool executed = false;         // the power-up has run
  Powerups powerUp = Powerups::NONE;  // backing value of PowerUp()

  // ---- Components of the bubble object, found when it is created.
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  eng::Ref<eng::CircleCollider2D> circleCollider;
  eng::Ref<eng::BoxCollider2D> boxCollider;

  // ---- Lifecycle.
  void Awake() override;
  /// First switch-on of a launcher bubble (field bubbles are off before their first frame):
  /// records originalColor, resets _meshPos, stores _dropTarget (z -10), continuous body.
  void Start() override;
  /// Launch input and bounds checks (launcher and flying bubbles only).
  void Update() override;
  /// Placing a chosen cell, speed limits and wall checks (launcher and flying bubbles only).
  void FixedUpdate() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnCollisionEnter2D(const eng::Collision2D& c) override;

  // ---- Kind (ball_kind.cpp).
  const ItemKind* itemKind() const { return _itemKind; }
  /// Applies a kind: old kind's onDestroyEffect, picture, cub idle, attached object, not destroyed.
  void SetItemKind(const ItemKind& kind);
  Powerups PowerUp() const { return powerUp; }
  /// Stores the power-up and applies the first Extra kind carrying it (with its attached object).
  void SetPowerUp(Powerups p);
  /// Same as SetPowerUp (the grid builder's name for it).
  void SetPower(Powerups p) { SetPowerUp(p); }
  /// Makes the previous kind's onDestroyEffect at the bubble (when the kind is replaced).
  void SetOnDestroyEffectPrefab();
  /// Adds the current kind's attached object (no-op when one of that name exists).
  void AddPrefab();
  /// Removes every attached object.
  void DestroyPrefabs();
  /// Removes the attached objects and becomes a plain bubble of originalColor again.
  void ResetPrefab();
  /// Whether an attached object with exactly this name exists.
  bool IsPrefabExist(std::string_view name) const;
  /// Draws every attached picture (and their children's) at the bubble's sorting order + 20.
  void SetOrderPrefabs();
  /// Hides the bubble's picture and every picture below it.
  void HideBallAndPrefabs();
  bool Destroyed() const { return destroyed; }
  /// True: box collider off, picture hidden, attached objects removed. False: box collider on,
  /// picture shown again when there are attached objects and the kind is not Replace.
  void SetDestroyed(bool value);
  /// The cub's idle animation every 10 to 29 whole seconds while the bubble exists.
  eng::Co Cub_idle();

  // ---- Launch and flight (ball_setup.cpp, ball_flight.cpp).
  /// Sets the bubble up: launcher (layer 17, behaviour on, under the camera, circle off, a body
  /// without gravity) or field bubble (behaviour off, isTarget, box 1.25 x 0.85).
  void SetupBall(bool newball, std::int32_t row, const ItemKind* kind);
  /// Launches the bubble at worldPos (or at targetBall_ when given and not off a wall).
  void StartBall(eng::Vec3 worldPos, Ball* targetBall_, bool touchTheBorder_, bool loseMove);
  /// Ends the flight; with pullToMesh, starts snapping. otherBall: the touched bubble or null.
  void StopBall(bool pullToMesh, eng::Transform* otherBall);
  /// Mirrors the flight at a side wall (and heads for the predicted bubble after the bounce).
  void SwitchVelocity();
  /// The wall checks of a physics step: the bottom limit and the side walls.
  void TriggerEnter();
  /// Look-ahead: every 0.2 s while flying, rays along the flight enable the cells ahead.
  eng::Co DetectSquare(eng::Vec2 dir);
  /// Empties OnThrew.
  static void DelegateClear() { OnThrew.Clear(); }
  /// Limits of the flight speed (units per second) and the least upward speed.
  static eng::Vec2 ClampFlightVelocity(eng::Vec2 v);

  // ---- Snapping (ball_snap.cpp).
  /// The snapping search, one step per physics step.
  eng::Co PullToMesh();
  /// One step of the cell choice: returns the best cell so far (the highest free one offered).
  Square* SetMesh(eng::Collider2D& box, Square* busyMesh);
  /// Widens the box of a bubble at a row end to close the gap to the wall.
  void SetupCollider();
  /// After placing: matching, power-ups around, breakable neighbours; clears the shot's marks.
  void AfterStopBall();
  /// The hit wobble spreading from this bubble (newBallPos: where the shot landed).
  void PlayHitAnim(eng::Vec3 newBallPos, HitAnimTable& animTable);
  /// Starts this bubble's wobble with a base force.
  void PlayHitAnimCorStart(eng::Vec3 newBallPos, float force, HitAnimTable& animTable);
  eng::Co PlayHitAnimCor(eng::Vec3 newBallPos, float force);

  // ---- Matching and connectivity (ball_match.cpp).
  /// Matching from this placed bubble; a group of 3 (2 for a rainbow) goes to DestroyBallsArray.
  void CheckNearestColor(Action callback);
  /// One flood-fill step from this bubble; counter is carried along and unused.
  void CheckNextNearestColor(BallList& b, std::int32_t counter);
  /// Objects tagged "Ball" whose bubble compares equal to color and is Simple or Cub.
  std::vector<eng::Object*> FindBallsByColor(ItemColor color) const;
  /// True when this bubble is a rainbow or ball's kind has that colour.
  bool ColorComparision(const Ball& ball, ItemColor color) const;
  /// Matching with the level controller's end-of-shot step as callback.
  void DestroyMatchColors();
  /// Rebuilds nearBalls from the bubbles within 0.5 of this one.
  void ConnectNearBalls() { ConnectNearBallsAt(position()); }
  /// The same, given the bubble's position (for a caller that has it already).
  void ConnectNearBallsAt(eng::Vec2 at);
  /// Whether this bubble hangs from the top border. b is the floating scan's walk list (only
  /// this walk adds to it or empties it, after BeginFloatingScan).
  bool CheckNearestBall(BallList& b);
  /// Starts a floating scan: controlArray and the walk list read as empty.
  static void BeginFloatingScan(FieldHost& host);
  /// In the host's controlArray (known to hang from the top) during a scan.
  bool KnownToHang(const FieldHost& host) const;
  /// Detaches the bubble and lets it fall (once).
  void StartFall();
  /// "light" and "cloud" neighbours react to the placed bubble.
  void FindLight(eng::Object& activatedByBall);

  // ---- Destruction (ball_destroy.cpp, ball_powerup.cpp).
  /// The bubble's own end: stays (unbreakable), opens (breakable), flies (cub) or bursts.
  /// disablePower: power-ups that must not run; callback runs once unless already destroying.
  void Destroy(bool destroyAnyway, const std::vector<Powerups>& disablePower, Action callback,
               bool colorBall);
  /// Runs the power-up once (FIRE, GROW, WATER, TRIPLE), then callback.
  void ExecutePowerUp(Action callback);
  /// Runs this bubble's power-up, then sets off Extra neighbours of a plain placed bubble.
  void ExecutPowerupsAround(Action callback);
  /// Opens the breakable bubbles within 1.0; a rainbow bubble then destroys itself.
  void CheckNearBreakable();
  /// Opens this shell into its next kind (or destroys it when there is none).
  void OpenBreakableBall();
  /// Adds value to the score and shows the floating score at pos.
  void PopupScore(std::int32_t value, eng::Vec3 pos);
  /// Colour of the floating score, from the kind.
  eng::Color GetScoreColor() const;
  /// Burst effects at the bubble, 20 towards the viewer.
  void ExplosionEffect();
  void RainbowEffect();
  void LightEffect();
  /// End-of-level push of a bubble left over after a win: off it goes, 500 points.
  void PushBallAfterWin();
  eng::Co WaitDestroy();
  /// The freed cub's flight to "Target_Icon", counting the rescue.
  eng::Co FlyToTarget();
  /// The start bubble of a WATER power-up (the row above a just-shot bubble, else itself).
  Ball* WaterStartBall();

  /// Shortcut for the common `Destroy(false, none, none, false)`.
  void DestroyPlain() { Destroy(false, {}, {}, false); }
  /// The bubble's world position.
  eng::Vec3 position() const;

 private:
  /// The bubble's physics body, added when it has none (launcher and falling bubbles).
  eng::Rigidbody2D& Body();
  /// Plays an animation clip of the bubble's clip player, if it has one.
  void PlayClip(std::string_view clip);

  eng::SequenceHandle cubIdle_;  // the cub idle sequence, started once
};

/// Adds a kind's attached object to a bubble (shared by Ball and the grid builder).
class BallExtraOperation {
 public:
  /// Creates kind.prefab as a child of the bubble unless one of that name exists; orders it.
  static void AddPrefabs(Ball& ball, const ItemKind& kind);
};

/// The flame decoration two levels below a flying bubble: points along the bubble's flight.
class fire : public eng::Component {
 public:
  void Update() override;
};

}  // namespace cub
