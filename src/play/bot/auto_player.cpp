#include "play/bot/auto_player.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "field/ball.h"
#include "field/creator_ball.h"
#include "field/item_kind.h"
#include "field/level_data.h"
#include "field/square.h"
#include "play/bot/boost_policy.h"
#include "play/bot/field_model.h"
#include "play/draw_line_trace.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace cub {
namespace {

constexpr float kTopAim = 5.9f;     // just below the highest point a release still shoots at
constexpr float kLowAim = -2.3f;    // just above the lowest
constexpr float kSideAim = 3.8f;    // just inside the walls
constexpr float kAimStep = 0.05f;
constexpr float kWallLimit = 3.5f;         // a shot's centre turns here at a wall

// What a prediction is worth: freed cubs above all, then bubbles cleared, then keeping colours
// together and digging towards the cubs.
float Value(const FieldModel& m, int landing, const FieldModel::Outcome& o) {
  float v = 100.f * float(o.cubs) + 4.f * float(o.popped) + 6.f * float(o.dropped) + 3.f * float(o.powerUps);
  if (o.popped == 0) v += 2.f * float(o.sameNeighbours) - 3.f;
  const eng::Vec2 at = m.cells()[std::size_t(landing)].pos;
  float nearest = std::numeric_limits<float>::max();
  for (const eng::Vec2& cub : m.cubPositions()) nearest = std::min(nearest, eng::Vec2::Distance(cub, at));
  if (nearest < std::numeric_limits<float>::max()) v -= 0.3f * nearest;
  return v;
}

ItemColor ColourOf(const Ball& b) { return b.itemKind() ? b.itemKind()->color : b.originalColor; }

eng::Vec2 LauncherPlace(const eng::World& w) {
  if (const auto* box = w.Find(Square::kCatapultName)) return box->transform().position();
  return {};
}

}  // namespace

const std::vector<eng::Vec2>& AutoPlayer::Candidates() {
  static const std::vector<eng::Vec2> points = [] {
    std::vector<eng::Vec2> p;
    auto steps = [](float from, float to) { return int(std::lround((to - from) / kAimStep)); };
    for (int i = steps(kLowAim, kTopAim); i >= 0; --i) p.push_back({-kSideAim, kLowAim + kAimStep * float(i)});
    for (int i = 1, n = steps(-kSideAim, kSideAim); i < n; ++i) p.push_back({-kSideAim + kAimStep * float(i), kTopAim});
    for (int i = 0, n = steps(kLowAim, kTopAim); i <= n; ++i) p.push_back({kSideAim, kTopAim - kAimStep * float(i)});
    return p;
  }();
  return points;
}

namespace {

constexpr float kShotRadius = 0.275f;             // a flying bubble's circle
constexpr eng::Vec2 kBallHalfBox{0.344f, 0.234f};  // a field bubble's contact box, half size
constexpr eng::Vec2 kCellHalfBox{0.335f, 0.29f};   // a cell's box, half size
constexpr float kStepTravel = 0.35f;               // a shot's travel in one physics step

bool CircleTouchesBox(eng::Vec2 c, float r, eng::Vec2 centre, eng::Vec2 half) {
  eng::Vec2 nearest{std::clamp(c.x, centre.x - half.x, centre.x + half.x),
                    std::clamp(c.y, centre.y - half.y, centre.y + half.y)};
  return (c - nearest).SqrLength() <= r * r;
}

// The distances the contact search steps through, as its float sum makes them (0, a tenth of a
// physics step, and so on), at least to `upTo`.
const std::vector<float>& ContactSteps(float upTo) {
  thread_local std::vector<float> steps{0.f};
  while (steps.back() < upTo) steps.push_back(steps.back() + kStepTravel * 0.1f);
  return steps;
}

// Where the shot's centre is when it stops against the target: its circle touching the
// target's contact box, on the way in from `from`, tried in steps of a tenth of a physics step.
eng::Vec2 ContactPoint(eng::Vec2 from, eng::Vec2 target) {
  const eng::Vec2 u = (target - from).Normalized();
  const float length = eng::Vec2::Distance(from, target);
  // A circle that touches the box has its centre within kReach of the box's centre, so the
  // steps farther than that from the target are passed over (the same steps, untested).
  constexpr float kReach = kShotRadius + 0.42f + 0.06f;  // the box's half diagonal is 0.416; a margin for rounding
  const std::vector<float>& steps = ContactSteps(length);
  for (auto d = std::lower_bound(steps.begin(), steps.end(), length - kReach); d != steps.end() && *d < length; ++d) {
    eng::Vec2 p = from + u * *d;
    if (CircleTouchesBox(p, kShotRadius, target, kBallHalfBox)) return p;
  }
  return target;
}

// The snapping search around the contact point over the cells whose boxes are switched on (the
// target's ring and row 0): the nearest box under the centre if free, else widening circles in
// which the highest free cell wins, the later of two equally high ones.
int Snap(const FieldModel& model, int target, eng::Vec2 at) {
  std::vector<int> open = model.Neighbours(target);
  open.insert(open.end(), model.topRow().begin(), model.topRow().end());
  std::sort(open.begin(), open.end());
  open.erase(std::unique(open.begin(), open.end()), open.end());
  const auto& cells = model.cells();
  // As the game: a cell beyond the walls' limits (an odd row's eleventh) takes no shot.
  auto takes = [&](int i) { return !cells[std::size_t(i)].occupied && std::fabs(cells[std::size_t(i)].pos.x) <= kWallLimit; };
  for (float r = 0.2f; r < 3.f; r += 0.2f) {
    int nearest = -1;
    float nearestDist = std::numeric_limits<float>::max();
    for (int i : open)
      if (CircleTouchesBox(at, 0.1f, cells[std::size_t(i)].pos, kCellHalfBox)) {
        float d = eng::Vec2::Distance(at, cells[std::size_t(i)].pos);
        if (d < nearestDist) nearest = i, nearestDist = d;
      }
    if (nearest >= 0 && takes(nearest)) return nearest;
    int best = -1;
    for (int i : open) {
      const auto& c = cells[std::size_t(i)];
      if (!takes(i) || !CircleTouchesBox(at, r, c.pos, kCellHalfBox)) continue;
      if (best < 0 || c.pos.y >= cells[std::size_t(best)].pos.y) best = i;
    }
    if (best >= 0) return best;
  }
  return -1;
}

// What the predictions of one decision share: the launcher's place, the level's kind, and the
// landing of a direct shot at each target cell (it depends on nothing else).
struct LandingContext {
  eng::Vec2 start;
  bool round = false;
  std::vector<int> direct;  // by target cell: -2 not yet predicted

  LandingContext(eng::World& w, const FieldModel& model)
      : start(LauncherPlace(w)), round(LevelData::GetTarget() == TargetType::Round), direct(model.cells().size(), -2) {}
};

int Predict(eng::World& w, const FieldModel& model, eng::Vec2 aim, LandingContext& at) {
  const eng::Vec2 start = at.start;
  AimPoints points{start, start + eng::Vec2{0, 5}, start + eng::Vec2{0, 5}};
  AimResults r;
  // Twice, as the held pointer computes it before the release.
  AimTrace::DrawHeld(w, points, aim, 0, r, at.round);
  if (const Square* top = r.reverseMesh[0].get()) {
    int i = model.IndexOf(top);
    return i >= 0 && !model.cells()[std::size_t(i)].occupied ? i : -1;
  }
  const Ball* target = r.ballOnLine[0].get();
  int ti = target ? model.IndexOf(target->square.get()) : -1;
  if (ti < 0) return -1;
  // A direct shot flies from the launcher at the target's centre; one off a wall first flies
  // towards the pointer and turns for the target where its centre reaches the wall's limit.
  const eng::Vec2 dir = (aim - start).Normalized();
  const bool offWall = r.touchTheBorder[0] && std::fabs(dir.x) > 1e-4f;
  int& direct = at.direct[std::size_t(ti)];
  if (!offWall && direct != -2) return direct;
  eng::Vec2 from = start;
  if (offWall) {
    float wallX = dir.x > 0 ? kWallLimit : -kWallLimit;
    from = start + dir * ((wallX - start.x) / dir.x);
  }
  const int landing = Snap(model, ti, ContactPoint(from, model.cells()[std::size_t(ti)].pos));
  if (!offWall) direct = landing;
  return landing;
}

}  // namespace

int AutoPlayer::PredictLanding(eng::World& w, const FieldModel& model, eng::Vec2 aim) {
  LandingContext at(w, model);
  return Predict(w, model, aim, at);
}

std::vector<int> AutoPlayer::Landings(eng::World& w, const FieldModel& model) {
  LandingContext at(w, model);
  std::vector<int> out;
  out.reserve(Candidates().size());
  for (const eng::Vec2& aim : Candidates()) out.push_back(Predict(w, model, aim, at));
  return out;
}

AutoPlayer::Skill AutoPlayer::Skill::FromLevel(double level, std::uint64_t seed) {
  const double s = std::clamp(level, 0.0, 1.0);
  Skill k;
  k.aimNoiseDegrees = float((1 - s) * kMaxAimNoiseDegrees);
  k.lookAhead = s >= 0.5;
  k.seed = seed;
  return k;
}

eng::Vec2 AutoPlayer::TurnedAim(eng::Vec2 aim, eng::Vec2 launcher, float degrees) {
  const float a = degrees * 3.14159265f / 180.f, c = std::cos(a), s = std::sin(a);
  const eng::Vec2 d = aim - launcher;
  const eng::Vec2 turned = launcher + eng::Vec2{d.x * c - d.y * s, d.x * s + d.y * c};
  return {std::clamp(turned.x, -kSideAim, kSideAim), std::clamp(turned.y, kLowAim, kTopAim)};
}

float AutoPlayer::AimNoise() {
  if (skill_.aimNoiseDegrees <= 0) return 0;
  // Box-Muller on the 64-bit Mersenne twister, whose output the standard fixes: the same seed
  // gives the same aims with any standard library.
  auto uniform = [this] { return (double(noise_() >> 11) + 0.5) / double(1ull << 53); };
  const double u = uniform(), v = uniform();
  return float(std::sqrt(-2 * std::log(u)) * std::cos(2 * 3.14159265358979 * v)) * skill_.aimNoiseDegrees;
}

AutoPlayer::Choice AutoPlayer::Best(eng::World& w, const FieldModel& model, ItemColor color) {
  return Best(model, color, Landings(w, model));
}

AutoPlayer::Choice AutoPlayer::Best(const FieldModel& model, ItemColor color, const std::vector<int>& landings) {
  // Many aim points land in the same cell: each cell is valued once.
  std::vector<float> valueOf(model.cells().size());
  std::vector<bool> valued(model.cells().size(), false);
  Choice best;
  const auto& aims = Candidates();
  for (std::size_t i = 0; i < aims.size(); ++i) {
    const int landing = landings[i];
    if (landing < 0) continue;
    if (!valued[std::size_t(landing)]) {
      valued[std::size_t(landing)] = true;
      valueOf[std::size_t(landing)] = Value(model, landing, model.Place(landing, color));
    }
    const float v = valueOf[std::size_t(landing)];
    if (v > best.value) best = {aims[i], landing, v};
  }
  if (best.landing < 0) best.aim = {0, kTopAim};  // nothing predictable: straight up
  return best;
}

std::optional<PlayCommand> AutoPlayer::Next(eng::World& w) {
  const mainscript* ms = mainscript::Instance();
  const creatorBall* grid = creatorBall::Instance();
  const Square* launcher = ms ? ms->boxCatapults.get() : nullptr;
  const Ball* current = launcher ? launcher->Busy() : nullptr;
  if (!grid || !current) return std::nullopt;
  const FieldModel model = FieldModel::Snapshot(*grid);
  // Where each aim point lands does not depend on the colour: traced once for both bubbles.
  const std::vector<int> landings = Landings(w, model);
  Choice now = Best(model, ColourOf(*current), landings);
  // Boosts come first when the bot holds one and the level is at risk (play/bot/boost_policy.h).
  if (std::optional<PlayCommand> boost = BoostPolicy::Next(w, model, landings, *current, now)) return boost;

  const Square* nextBox = ms->boxSeconds.get();
  const Ball* following = nextBox ? nextBox->Busy() : nullptr;
  bool canSwap = skill_.lookAhead && following && !swappedSinceShot_ && LevelData::LimitAmount() > 1 && !current->colorBoost &&
                 current->PowerUp() == Powerups::NONE && ColourOf(*following) != ColourOf(*current);
  if (canSwap) {
    Choice other = Best(model, ColourOf(*following), landings);
    if (other.value > now.value + 3.f) {
      swappedSinceShot_ = true;
      return PlayCommand{PlayCommand::Kind::Swap, {}};
    }
  }
  swappedSinceShot_ = false;
  const float turn = AimNoise();
  return PlayCommand{PlayCommand::Kind::Aim, turn == 0 ? now.aim : TurnedAim(now.aim, LauncherPlace(w), turn)};
}

}  // namespace cub
