// The level controller's destruction sequences: the destruction run (one bubble per physics
// step), the area blast of FIRE and TRIPLE, the growing plant of GROW, the line blast and the
// water wave of WATER, single removals, and the end-of-shot step that drops floating bubbles and
// hands the turn back. Their waits are the rhythm of the game.
#include <algorithm>

#include "field/ball.h"
#include "field/ball_helpers.h"
#include "field/creator_ball.h"
#include "field/field_templates.h"
#include "field/square.h"
#include "field/wait_for_destroy_component.h"
#include "flow/game_event.h"
#include "play/mainscript.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/clip_player.h"
#include "platform/render/renderer2d.h"
#include "platform/render/sprite_renderer.h"
#include "ui/float_text.h"

namespace cub {

namespace {
constexpr int kComboSoundEvery = 6;
constexpr int kComboClips = 4;
constexpr float kFirstRing = 0.9f;
constexpr float kRingStepSeconds = 0.0001f;
constexpr float kBeforePops = 0.1f;
constexpr float kBetweenPops = 0.1f;
constexpr int kPops = 3;
constexpr int kPlantRows = 6;
constexpr float kPlantPopGap = 0.05f;
constexpr int kLineColumns = 10;
constexpr float kLineReach = 10.f;
constexpr float kWaveStep = 0.02f;
constexpr float kWavePopGap = 0.01f;
constexpr float kLeastScanWait = 0.6f;
constexpr float kScanWaitPerBubble = 1.f / 50.f;
constexpr std::size_t kMaxNearForScan = 6;

bool Holds(const mainscript::BallList& list, const Ball* b) {
  return std::any_of(list.begin(), list.end(), [b](const eng::Ref<Ball>& r) { return r.get() == b; });
}

// A bubble without a renderer counts as order 0, so effects placed 20 or 50 above it still get a
// defined order.
int SpriteOrder(const Ball& b) { return b.spriteRenderer ? b.spriteRenderer->sortingOrder : 0; }

// Every renderer in the effect gets the same order, which flattens any layering the template had
// among its own parts.
void DrawAt(eng::Object& effect, int order) {
  for (auto* r : effect.GetComponentsInChildren<eng::Renderer2D>(true)) r->sortingOrder = order;
}

// The marker holds the end of the shot: SeekAndDestroyAloneBall keeps waiting while a
// WaitForDestroyComponent exists anywhere in the world. Marking twice adds only one.
void Mark(Ball& b) {
  if (!b.object().GetComponent<WaitForDestroyComponent>()) b.object().AddComponent<WaitForDestroyComponent>();
}

// Bubbles listed here count for DestructionPending until they are destroyed or gone. The check
// keeps a bubble from being entered twice when several sequences reach it.
void AddDestroying(mainscript& ms, Ball& b) {
  if (!Holds(ms.destroyingBalls, &b)) ms.destroyingBalls.push_back(b.ref<Ball>());
}

// Whether a plant leaf has played out: its clip player reports the end of its clip.
struct LeafWatch {
  bool finished = false;
};
}  // namespace

void mainscript::DestroyBallsArray(const BallList& b, bool byPower, Callback callback, bool colorball) {
  StartSequence(DestroyCor(b, byPower, std::move(callback), colorball));
}

// Each bubble is registered before its physics step and destroyed after it, so a run of n live
// bubbles takes n steps. An empty run waits for nothing and still reaches the callback. The
// callback comes right after the last Destroy call; it does not wait for whatever that call sets
// going.
eng::Co mainscript::DestroyCor(BallList b, bool byPower, Callback callback, bool colorball) {
  // The run works on its own copy, each bubble once, so callers may empty their list at once.
  BallList run;
  for (auto& r : b)
    if (r && !Holds(run, r.get())) run.push_back(r);
  int counter = 1, sounds = 0, count = 0;
  // Taken before the first wait, because the front bubble will probably be gone when the combo
  // text needs a place.
  eng::Vec2 first = run.empty() ? eng::Vec2{} : eng::Vec2(run.front()->position());
  for (auto& r : run) {
    if (Ball* ball = r.get()) AddDestroying(*this, *ball);
    else continue;
    // Sounds on the 6th, 12th, 18th bubble and so on; a run of five stays silent here.
    if (++sounds % kComboSoundEvery == 0) ball_detail::PlaySound("combo", eng::Random::Range(0, kComboClips));
    co_await eng::FixedStep();
    // Counted even if the bubble vanished during the step, so the numbers may skip one: if the
    // second of three disappears, the others get 2 and 4, and the text reports 3.
    ++counter;
    ++count;
    if (Ball* ball = r.get()) {
      ball->scoreCombo = counter;
      ball->Destroy(byPower, {}, {}, colorball);
    }
  }
  if (auto* ft = UiFloatText::Instance()) ft->ComboText(count, first);
  if (callback) callback();
}

void mainscript::DestroyAround(Ball* thisBall, int radius, Powerups powerUp, Callback callback) {
  StartSequence(DestroyAroundCor(thisBall ? thisBall->ref<Ball>() : eng::Ref<Ball>(), radius, powerUp,
                                 std::move(callback)));
}

// Hides the bubbles from the centre outwards, plays the pops, then hands everything hidden to
// DestroyBallsArray. Nothing is destroyed until that run. It keeps the order of collection, so the
// inner bubbles go first and get the lower scoreCombo numbers.
eng::Co mainscript::DestroyAroundCor(eng::Ref<Ball> thisBall, int radius, Powerups powerUp, Callback callback) {
  Ball* tb = thisBall.get();
  cub::creatorBall* grid = creatorBall.get();
  Square* own = tb ? tb->square.get() : nullptr;
  // Without a cell or a grid there is no area to blast, but the callback still runs so that the
  // caller's next step is not lost.
  if (!own || !grid) {
    if (callback) callback();
    co_return;
  }
  // Held as references and looked up again after each wait, since a cell can disappear while the
  // sequence is suspended.
  std::vector<eng::Ref<Square>> cells;
  for (Square* s : grid->GetSquaresAround(*own, radius)) cells.push_back(s->ref<Square>());
  eng::Vec2 centre = tb->position();
  eng::Ref<Square> ownRef = own->ref<Square>();
  BallList collected;
  std::vector<eng::Ref<eng::Object>> effects;
  const std::string& blast = powerUp == Powerups::FIRE ? fireEffect : tripleEffect;

  for (auto& c : cells) {
    Square* cell = c.get();
    // Only the bubble's own cell gets the blast effect and the marker; the cells around it are
    // handled by the rings below.
    if (!cell || cell != ownRef.get()) continue;
    eng::Object* fx = world().Instantiate(blast, cell->transform().position(), cell->transform().rotation());
    if (fx) effects.push_back(fx->ref());
    if (Ball* b = cell->Busy()) {
      b->HideBallAndPrefabs();
      Mark(*b);
      if (fx) DrawAt(*fx, SpriteOrder(*b) + 50);
      collected.push_back(b->ref<Ball>());
    }
  }
  co_await eng::EndOfFrame();
  // The rings, hidden cell by cell from the centre outwards; empty cells wait too.
  for (int ring = 0; ring < 2; ++ring) {
    for (auto& c : cells) {
      Square* cell = c.get();
      if (!cell || cell == ownRef.get()) continue;
      // Cells up to 0.9 from the centre belong to the first pass and the rest to the second. A
      // cell at 0.8 is hidden in pass 0, one at 1.5 in pass 1.
      bool inFirst = eng::Vec2::Distance(centre, cell->transform().position()) <= kFirstRing;
      if (inFirst != (ring == 0)) continue;
      if (Ball* b = cell->Busy()) {
        b->HideBallAndPrefabs();
        collected.push_back(b->ref<Ball>());
      }
      co_await eng::Seconds(kRingStepSeconds);
    }
  }
  co_await eng::Seconds(kBeforePops);
  for (int i = 0; i < kPops; ++i) {
    ball_detail::PlaySound("pops");
    // No gap follows the last pop: three pops take 0.2 s, which with the 0.1 s before them delays
    // the destruction by 0.3 s.
    if (i + 1 < kPops) co_await eng::Seconds(kBetweenPops);
  }
  // The blast objects stay until the run has called Destroy on its last bubble, and only then does
  // the caller's callback follow. They are held by reference because an effect may already have
  // gone by itself.
  DestroyBallsArray(collected, false, [effects, callback] {
    for (auto& e : effects)
      if (auto* o = e.get()) o->world().Destroy(*o);
    if (callback) callback();
  }, false);
}

void mainscript::GrowEffectPub(Ball* thisBall, Callback callback) {
  StartSequence(GrowEffect(thisBall ? thisBall->ref<Ball>() : eng::Ref<Ball>(), std::move(callback)));
}

// Grows leaves one after another along a column, each hiding its cell's bubble once full-grown,
// then removes leaves and bubbles in a second pass in the same order. The column starts one row
// before the bubble's cell, or at the cell of the first ballOnLine entry if it has one. From start
// row 8 it asks the grid for rows 2 to 8.
eng::Co mainscript::GrowEffect(eng::Ref<Ball> thisBall, Callback callback) {
  ball_detail::PlaySound("leaf");
  Ball* tb = thisBall.get();
  cub::creatorBall* grid = creatorBall.get();
  Square* own = tb ? tb->square.get() : nullptr;
  if (!own || !grid) {
    if (callback) callback();
    co_return;
  }
  Square* start = grid->GetSquare(own->row - 1, own->col);
  if (Ball* onLine = ballOnLine()[0].get())
    if (Square* s = onLine->square.get()) start = s;
  std::vector<eng::Ref<Square>> cells;
  for (Square* s : grid->GetSquares({float(start->col), float(start->row - kPlantRows)},
                                    {float(start->col), float(start->row)}, true))
    cells.push_back(s->ref<Square>());
  // Copied first, because the bubble is destroyed two lines below while the template name is
  // needed for every leaf.
  std::string leafTemplate = tb->LeafEffect;
  tb->HideBallAndPrefabs();
  tb->DestroyPlain();

  std::vector<eng::Ref<eng::Object>> leaves(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    Square* cell = cells[i].get();
    if (!cell) continue;
    eng::Object* leaf = world().Instantiate(leafTemplate, cell->transform().position(), 0, &cell->object());
    // Shared between the clip's handler and this sequence, so the flag stays valid whichever of
    // the two ends first.
    auto watch = std::make_shared<LeafWatch>();
    if (leaf) {
      leaves[i] = leaf->ref();
      if (auto* player = leaf->GetComponentInChildren<eng::ClipPlayer>(true)) {
        player->finished.Subscribe(leaf->ref(), [watch](const std::string&) { watch->finished = true; });
        if (!player->isPlaying()) player->Play();
      } else {
        // With no player, as with no leaf, nothing would ever report an end, so the flag is set
        // here or the wait below would never finish.
        watch->finished = true;
      }
    } else {
      watch->finished = true;
    }
    if (Ball* b = cell->Busy()) {
      Mark(*b);
      if (leaf) DrawAt(*leaf, SpriteOrder(*b) + 20);
    }
    eng::Ref<eng::Object> leafRef = leaves[i];
    if (!watch->finished) {
      // The awaiter is a named variable: g++ 12 may destroy a temporary of a co_await
      // expression twice, which would drop the leaf watch's count once too often.
      auto grown = eng::Until([watch, leafRef] { return watch->finished || !leafRef; });
      co_await grown;
    }
    if (Square* c = cells[i].get())
      if (Ball* b = c->Busy()) b->HideBallAndPrefabs();
    co_await eng::FixedStep();
  }
  for (std::size_t i = 0; i < leaves.size(); ++i) {
    eng::Object* leaf = leaves[i].get();
    if (!leaf) continue;
    if (Square* c = cells[i].get())
      if (Ball* b = c->Busy()) b->DestroyPlain();
    world().Destroy(*leaf);
    co_await eng::Seconds(kPlantPopGap);
  }
  if (callback) callback();
}

// Casts along the bubble's height from 10 units left to 10 units right, on the ball layer only.
// The cast can hit the bubble itself, so the Holds check is what keeps it from appearing twice.
mainscript::BallList mainscript::GetLine(Ball* ball) {
  BallList line;
  if (!ball) return line;
  line.push_back(ball->ref<Ball>());
  eng::Vec2 p = ball->position();
  for (auto& hit : eng::Physics2D::LinecastAll(world(), {p.x - kLineReach, p.y}, {p.x + kLineReach, p.y},
                                               eng::Layers::Mask(eng::layers::kBall)))
    if (Ball* b = ball_detail::BallOf(hit.collider); b && !Holds(line, b)) line.push_back(b->ref<Ball>());
  return line;
}

// Bubbles and cells are gathered at once, before any sequence waits, so the caller may destroy the
// bubble straight afterwards. The plain blast raises the combo and works on the bubbles hit; the
// water wave works on the row's cells and leaves the combo alone.
void mainscript::DestroyLine(Ball* ball, bool waterEffect, Callback callback) {
  cub::creatorBall* grid = creatorBall.get();
  Square* own = ball ? ball->square.get() : nullptr;
  if (!ball) {
    if (callback) callback();
    return;
  }
  BallList line = GetLine(ball);
  std::vector<eng::Ref<Square>> cells;
  if (own && grid)
    for (Square* s : grid->GetSquares({float(own->col + kLineColumns), float(own->row)},
                                      {float(own->col - kLineColumns), float(own->row)}, true))
      cells.push_back(s->ref<Square>());
  if (waterEffect) {
    StartSequence(WaterEffectCor(ball->ref<Ball>(), std::move(cells), std::move(callback)));
    return;
  }
  SetComboCount(ComboCount() + 1);
  DestroyBallsArray(line, false, std::move(callback), false);
}

eng::Co mainscript::WaterEffectCor(eng::Ref<Ball> ball, std::vector<eng::Ref<Square>> b, Callback callback) {
  eng::Vec2 from{};
  if (Ball* wb = ball.get()) {
    wb->LightEffect();
    from = wb->position();
  }
  std::vector<eng::Ref<Square>> work = b;
  // Set on the whole row before the wave's first wait, so that no bubble in it is reached without
  // the flag.
  for (auto& c : work)
    if (Square* cell = c.get())
      if (Ball* in = cell->Busy()) in->disableBasicExplosion = true;
  auto dist = [from](const eng::Ref<Square>& c) {
    // Cells that have gone sort to the end instead of being dereferenced. The stable sort keeps
    // the grid's order between cells equally far to the left and right.
    return c ? eng::Vec2::Distance(from, c->transform().position()) : 1e9f;
  };
  std::stable_sort(work.begin(), work.end(), [&](auto& x, auto& y) { return dist(x) < dist(y); });

  std::string water = kWaterEffect;
  if (Ball* last = latestLaunchedBall.get()) {
    // The effect name is read before DestroyPlain, after which the launched bubble can no longer
    // be relied on.
    water = last->waterEffect;
    last->disableBasicExplosion = true;
    last->DestroyPlain();
  }
  std::vector<eng::Ref<eng::Object>> waters;
  for (std::size_t k = 0; k < work.size(); ++k) {
    if (Square* cell = work[k].get()) {
      eng::Object* w = world().Instantiate(water, cell->transform().position(), 0);
      if (w) {
        // The water carries the marker itself, so the turn cannot end before the removal loop
        // below has destroyed it.
        w->AddComponent<WaitForDestroyComponent>();
        w->transform().SetParent(&cell->transform(), true);
        if (Ball* in = cell->Busy()) {
          DrawAt(*w, SpriteOrder(*in) + 20);
          in->HideBallAndPrefabs();
        }
        waters.push_back(w->ref());
      }
    }
    // Waits after indices 0, 2, 4 and so on: the nearest cell fills alone, then two at a time,
    // normally one on each side. Five cells take three waits, 0.06 s.
    if (k % 2 == 0) co_await eng::Seconds(kWaveStep);
  }
  ball_detail::PlaySound("wave");
  for (auto& c : work) {
    if (Square* cell = c.get())
      if (Ball* in = cell->Busy()) {
        Mark(*in);
        in->Destroy(true, {Powerups::WATER}, {}, false);
        in->LightEffect();
      }
    co_await eng::Seconds(kWavePopGap);
  }
  for (auto& w : waters)
    if (auto* o = w.get()) world().Destroy(*o);
  if (callback) callback();
}

void mainscript::DestroySingle(eng::Object& obj) {
  Ball* b = obj.GetComponent<Ball>();
  // Must come before Destroy, since DestroyLine reads the bubble's cell and position. With a null
  // bubble it returns without doing anything.
  if (obj.CompareTag("light")) DestroyLine(b, false, {});
  if (b) b->Destroy(false, {}, {}, false);
}

void mainscript::StartSeekAndDestroyAloneBall() { StartSequence(SeekAndDestroyAloneBall()); }

eng::Co mainscript::SeekAndDestroyAloneBall() {
  newBall2 = nullptr;
  // Up to 30 prepared bubbles the wait stays at 0.6 s; beyond that it grows by 0.02 s each, so 50
  // give 1 s.
  co_await eng::Seconds(std::max(kLeastScanWait, float(countOfPreparedToDestroy) * kScanWaitPerBubble));
  // The scan follows nearBalls, so the lists must first reflect the bubbles this shot removed.
  ConnectNearBallsGlobal();
  std::vector<eng::Ref<Ball>> listed;
  for (eng::Object* o : world().FindGameObjectsWithTag("Ball"))
    if (Ball* b = o->GetComponent<Ball>()) listed.push_back(b->ref<Ball>());
  Ball::BeginFloatingScan(*this);
  BallList floating;
  for (auto& r : listed) {
    Ball* b = r.get();
    if (!b || b->KnownToHang(*this) || b->nearBalls.size() > kMaxNearForScan || b->falling || b->enabled()) continue;
    b->CheckNearestBall(floating);
    if (!floating.empty()) FallBalls(floating);
  }
  StartSequence(getBallsForMesh());
  if (cub::creatorBall* grid = creatorBall.get()) grid->MoveLevelDown();
  co_await eng::EndOfFrame();
  auto pending = eng::While([this] { return world().FindObjectOfType<WaitForDestroyComponent>() != nullptr; });
  co_await pending;  // named, as in GrowEffect
  newBall = nullptr;
  // Only BlockedGame is turned back to Playing; a status such as a win, set during the waits, is
  // kept. Leaving BlockedGame is also what lets GameBlocker finish.
  if (GameEvent::GameStatus() == GameState::BlockedGame) GameEvent::SetGameStatus(GameState::Playing);
  // Comes after the drops, which may have taken the last bubble of the launcher's colour off the
  // field.
  SetColorsForNewBall();
}

void mainscript::FallBalls(const BallList& b) {
  for (auto& r : b) {
    Ball* ball = r.get();
    if (!ball) continue;
    // Already destroyed bubbles are registered too but not made to fall; DestructionPending
    // ignores them.
    AddDestroying(*this, *ball);
    if (!ball->destroyed) ball->StartFall();
  }
}

}  // namespace cub
