// A bubble's own end: it stays (unbreakable), opens (breakable), flies to the target counter
// (cub) or bursts with its score, floating score, notification, power-up and burst effect. Also
// the end-of-level push of bubbles left over after a win.
#include <algorithm>

#include "field/ball.h"
#include "field/ball_helpers.h"
#include "field/field_host.h"
#include "field/field_templates.h"
#include "field/item_kind.h"
#include "field/kinds_table.h"
#include "field/level_data.h"
#include "field/wait_for_destroy_component.h"
#include "platform/core/curve.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider2d.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/clip_player.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"

namespace cub {

namespace {
constexpr float kPopupSeconds = 1.0f;
constexpr float kEffectDepth = -20.f;  // burst effects are drawn in front of the field
constexpr std::int32_t kWinPushScore = 500;
constexpr float kWinPushWait = 0.6f;
constexpr float kFlyTime = 0.5f;
constexpr float kFlyDip = 1.0f;
constexpr float kFlyDipTime = 0.2f;
// Must not be less than kFlyTime: removal ends the flight, so a shorter time would cut the path
// before the icon.
constexpr float kFlyRemoveAfter = 0.6f;
// Added on every frame, not per second.
constexpr float kFlySpinDegrees = 10.f;

eng::Color Rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f, 1}; }
}  // namespace

// Tries the endings in order: stay, open, fly, burst. destroyAnyway skips the first two only, so a
// cub that counts for a rescue target still flies. Whichever ending is taken, callback is either
// run here or handed to ExecutePowerUp inside finish.
void Ball::Destroy(bool destroyAnyway, const std::vector<Powerups>& disablePower, Action callback,
                   bool colorBall) {
  if (_destroyStarted) return;
  auto run = [&callback] { if (callback) callback(); };
  const ItemKind* kind = _itemKind;
  if (kind && kind->color == ItemColor::Unbreakable && !destroyAnyway) {
    ball_detail::RemovePendingMarker(object());
    if (auto* r = spriteRenderer.get()) r->SetEnabled(true);
    run();
    return;
  }
  if (!destroyAnyway && kind && kind->itemType == ItemTypes::Breakable && kind->appearBallAfterDestroyNum > 0) {
    SetDestroyed(false);
    OpenBreakableBall();
    run();
    return;
  }
  // Set only after the stay and open endings, which leave the bubble able to be destroyed again.
  // It must precede the rest, since listeners and power-ups may reach this bubble once more.
  _destroyStarted = true;
  SetDestroyed(true);
  if (LevelData::GetTarget() == TargetType::RescuePets && isTarget) {
    // SetDestroyed(true) has just hidden the picture, and the flight needs it. This ending returns
    // before the burst, so it gives no score and raises no OnDestroy; callback does not wait for
    // the landing.
    if (auto* r = spriteRenderer.get()) r->SetEnabled(true);
    StartSequence(FlyToTarget());
    run();
    return;
  }

  if (auto* c = object().GetComponent<eng::Collider2D>()) c->SetEnabled(false);
  if (object().name().rfind("ball", 0) == 0) object().SetLayer(eng::layers::kDefault);
  ItemColor color = kind ? kind->color : originalColor;
  OnDestroy.Invoke(color);
  if (auto* c = circleCollider.get()) c->SetEnabled(false);
  if (auto* b = boxCollider.get()) b->SetEnabled(false);
  ball_detail::LeaveDestroyingBalls(*this);
  // Only a forced destroy arrives here with a shell that could still open, as the branch above
  // takes the others. If it is also falling, its kind's destroy effect is left out.
  bool shellFalling = kind && kind->itemType == ItemTypes::Breakable && kind->appearBallAfterDestroyNum >= 1 && falling;
  if (!shellFalling) SetOnDestroyEffectPrefab();

  std::int32_t value = index;
  // Outside a run, index is paid as it stands. In a run the kind's score is halved and multiplied:
  // score 10 at place 3 gives index 5 and value 15.
  if (scoreCombo != 1) {
    index = (kind ? kind->score : 10) / 2;
    value = scoreCombo * index;
  }
  PopupScore(value, position());

  // The callback may remove the bubble, so finish holds a Ref and looks it up again afterwards.
  auto self = ref<Ball>();
  Action finish = [self, callback] {
    if (callback) callback();
    Ball* b = self.get();
    if (!b) return;
    if (b->powerUp != Powerups::NONE) b->DestroyMatchColors();
    b->world().Destroy(b->object());
  };
  // A disabled power-up bypasses finish, and with it the colour matching done there.
  if (std::find(disablePower.begin(), disablePower.end(), powerUp) != disablePower.end()) {
    run();
    world().Destroy(object());
  } else {
    ExecutePowerUp(std::move(finish));
  }
  if (colorBall) RainbowEffect();
  else if (!disableBasicExplosion) ExplosionEffect();
}

void Ball::PopupScore(std::int32_t value, eng::Vec3 pos) {
  // Added before the early returns, so the score counts even when no popup can be shown.
  FieldHost::Score += value;
  if (!LevelEditorBase::showPopupScores) return;
  FieldHost* host = FieldHost::Current();
  if (!host) return;
  eng::Object* popup = world().Instantiate(host->popupScore, pos, 0);
  if (!popup) return;
  if (auto* text = popup->GetComponentInChildren<eng::Text>(true)) {
    text->text = std::to_string(value);
    text->color = GetScoreColor();
  }
  if (eng::Object* canvas = world().Find("CanvasScore")) {
    popup->transform().SetParent(&canvas->transform(), true);
    popup->transform().SetLocalScale({1, 1, 1});
  }
  world().Destroy(*popup, kPopupSeconds);
}

eng::Color Ball::GetScoreColor() const {
  const ItemKind* k = _itemKind;
  if (!k) return Rgb(255, 0, 0);
  // The first match wins, so the order of these tests matters: an Extra kind with FIRE gets this
  // pink, not the orange below.
  if (k->color == ItemColor::RED || k->itemType == ItemTypes::Extra) return Rgb(255, 61, 130);
  if (k->color == ItemColor::YELLOW || k->powerUp == Powerups::TRIPLE) return Rgb(254, 205, 36);
  if (k->color == ItemColor::GREEN || k->powerUp == Powerups::GROW) return Rgb(25, 201, 27);
  if (k->color == ItemColor::BLUE || k->powerUp == Powerups::WATER || k->itemType == ItemTypes::Breakable)
    return Rgb(41, 178, 255);
  if (k->color == ItemColor::VIOLET) return Rgb(193, 58, 196);
  if (k->color == ItemColor::ORANGE || k->powerUp == Powerups::FIRE) return Rgb(255, 90, 4);
  return Rgb(255, 0, 0);
}

namespace {
void SpawnEffect(Ball& b, std::string_view path) {
  eng::Vec3 p = b.position();
  b.world().Instantiate(path, {p.x, p.y, p.z + kEffectDepth}, 0);
}
}  // namespace

void Ball::ExplosionEffect() { SpawnEffect(*this, kPopEffect); }
void Ball::RainbowEffect() { SpawnEffect(*this, kRainbowPopEffect); }
void Ball::LightEffect() { SpawnEffect(*this, kLightningEffect); }

void Ball::PushBallAfterWin() {
  ball_detail::PlaySound("bubble_cannon");
  if (auto* b = boxCollider.get()) {
    b->SetOffset({0, 0});
    b->SetSize({0.5f, 0.5f});
    b->SetEnabled(false);
  }
  if (auto* c = circleCollider.get()) c->SetEnabled(false);
  setTarget = true;
  target = {float(eng::Random::Range(-3, 3)), 2.0f, 0};
  if (auto* rb = _rb.get()) {
    // The push grows with the distance from the launch position to the random aim point: from (0,
    // -3) to (2, 2) the force is (2, 5).
    eng::Vec3 f = target - _dropTarget;
    rb->AddForce({f.x, f.y});
  }
  object().SetTag("Destroy");
  StartSequence(WaitDestroy());
}

eng::Co Ball::WaitDestroy() {
  // Destroy pays this index only while scoreCombo is 1; otherwise it is overwritten from the
  // kind's score.
  index = kWinPushScore;
  co_await eng::Seconds(kWinPushWait);
  DestroyPlain();
}

eng::Co Ball::FlyToTarget() {
  FieldHost* host = FieldHost::Current();
  eng::Vec3 start = position();
  if (_itemKind && _itemKind->itemType == ItemTypes::Cub) {
    if (host) world().Instantiate(host->cubPrefab, start, 0);
    if (auto* r = spriteRenderer.get())
      if (auto* lib = eng::PictureLibrary::Of(world()))
        if (lib->Contains(cubGui)) r->sprite = lib->Find(cubGui);
  }
  eng::Object* icon = world().Find("Target_Icon");
  // The rescue counts at take-off, and a complete target is not raised further.
  if (!LevelData::CheckTargetComplete()) LevelData::AddTargetCount(1);
  eng::Vec3 end = icon ? icon->transform().position() : start;
  eng::AnimationCurve x({{0, start.x}, {kFlyTime, end.x}});
  // From y 2 the bubble sinks to 1 at 0.2 s, then heads for the icon's height, due at 0.5 s
  // together with x.
  eng::AnimationCurve y({{0, start.y}, {kFlyDipTime, start.y - kFlyDip}, {kFlyTime, end.y}});
  double t0 = world().time().time;
  for (;;) {
    float t = float(world().time().time - t0);
    transform().SetPosition({x.Evaluate(t), y.Evaluate(t), 0});
    transform().SetRotation(transform().rotation() + kFlySpinDegrees);
    if (t >= kFlyRemoveAfter) break;
    co_await eng::NextFrame();
  }
  world().Destroy(object());
}

// The first player that has the clip plays it; when none has it, nothing happens.
void Ball::PlayClip(std::string_view clip) {
  for (auto* player : object().GetComponentsInChildren<eng::ClipPlayer>())
    if (player->GetClip(clip)) {
      player->Play(clip);
      return;
    }
}

}  // namespace cub
