// Level targets: the cub counter with the first-star rule, the target icon and its counter, the
// freed cub's parachute fall, where freed cubs stand, and the waiting cubs' fidget.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "content/templates_launcher.h"
#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"
#include "field/ball.h"
#include "field/level_data.h"
#include "play/mainscript.h"
#include "play/targets/cub.h"
#include "play/targets/cub_in_bubble.h"
#include "play/targets/target_icon.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/image.h"
#include "platform/render/renderer2d.h"
#include "platform/render/text.h"
#include "scenarios/play_helpers.h"
#include "scenarios/scenario.h"
#include "scenarios/shot_helpers.h"

namespace cub::test {
namespace {

// A red cub with two red bubbles beside it in row 0, stones elsewhere.
const std::vector<std::string> kOneCub = {"11 3 3 8 8 8 8 8 8 8 8", "0 0 0 8 8 8 8 8 8 8 8"};

TEST(Targets, AllCubsFreedBeforeTheFirstStarWinsOnlyWithTheStar) {
  Scenario s(PlayLevel(kOneCub, 10, "5000/6000/7000"));
  ASSERT_TRUE(s.Settle());
  ASSERT_EQ(LevelData::GetTotalTargetCount(), 1);
  auto* icon = s.world().FindObjectOfType<TargetIcon>();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->object().GetComponent<eng::Image>()->sprite, icon->targets[2]) << "the cub icon on a cub level";
  ASSERT_TRUE(icon->counter);
  EXPECT_EQ(icon->counter->text, "0/1");

  ASSERT_NE(Shoot(s, ItemColor::RED, CellPos(s, 0, 2)), nullptr);
  ASSERT_TRUE(Resolve(s));
  EXPECT_EQ(LevelData::GetTargetCount(), 1) << "the cub flew to the icon";
  EXPECT_EQ(icon->counter->text, "1/1");
  EXPECT_LT(s.score(), 5000);
  s.Frames(30);
  EXPECT_EQ(s.status(), GameState::Playing) << "complete target, no star: not won";
  EXPECT_EQ(s.stars(), 0);

  mainscript::Score = 5000;  // the first star's threshold
  s.Frames(1);
  EXPECT_EQ(s.stars(), 1);
  EXPECT_EQ(s.status(), GameState::WinProccess) << "won in the first frame with a star";
}

TEST(Targets, LevelWithoutCubsIsWonAtTheFirstStar) {
  Scenario s(PlayLevel({"3 3 8 8 8 8 8 8 8 8 8", "0 0 0 8 8 8 8 8 8 8 8"}, 10, "40/6000/7000"));
  ASSERT_TRUE(s.Settle());
  EXPECT_EQ(LevelData::GetTotalTargetCount(), 0);
  EXPECT_TRUE(LevelData::targetManager->CheckTargetComplete()) << "a total of 0 is complete from the start";
  s.Frames(10);
  EXPECT_EQ(s.status(), GameState::Playing) << "but not won without a star";
  ASSERT_NE(Shoot(s, ItemColor::RED, CellPos(s, 0, 1)), nullptr);
  ASSERT_TRUE(s.RunUntil([&] { return s.status() == GameState::WinProccess; }, 600));
  EXPECT_GE(s.score(), 40);
  EXPECT_EQ(s.stars(), 1);
}

// Where a freed cub is, as a fraction of the way from start to its landing point.
float FractionAlong(eng::Vec3 start, eng::Vec3 end, eng::Vec3 at) {
  eng::Vec3 d = end - start;
  eng::Vec3 v = at - start;
  return (v.x * d.x + v.y * d.y + v.z * d.z) / (d.x * d.x + d.y * d.y + d.z * d.z);
}

TEST(Targets, FreedCubsParachuteToIndependentPointsInTheLowerRight) {
  Scenario s(PlayLevel(kOneCub, 10));
  ASSERT_TRUE(s.Settle());
  const eng::Vec3 start{-1.5f, 3.0f, 0};
  eng::Object* a = s.world().Instantiate(kCubTemplate, start);
  eng::Object* b = s.world().Instantiate(kCubTemplate, start);
  ASSERT_TRUE(a && b);
  Cub* ca = a->GetComponent<Cub>();
  Cub* cb = b->GetComponent<Cub>();
  s.Frames(63);  // about 1.05 s: half way
  float f = FractionAlong(start, ca->_targetPos, a->transform().position());
  EXPECT_NEAR(f, 0.5f, 0.03f) << "a straight fall of 2.1 s";
  EXPECT_FALSE(ca->landed());
  ASSERT_TRUE(s.RunUntil([&] { return ca->landed() && cb->landed(); }, 120));
  for (Cub* c : {ca, cb}) {
    eng::Vec3 p = c->transform().position();
    EXPECT_EQ(p, c->_targetPos);
    EXPECT_GE(p.x, 0.9f);
    EXPECT_LE(p.x, 3.08f);
    EXPECT_GE(p.y, -3.6f);
    EXPECT_LE(p.y, -2.7f);
    EXPECT_EQ(p.z, p.y) << "depth follows height";
    EXPECT_EQ(c->sg->sortingOrder, int(p.x * 100));
    EXPECT_TRUE(c->shadow->activeSelf());
    EXPECT_FALSE(c->parachute->activeSelf());
    EXPECT_EQ(c->transform().rotation(), 0);
  }
  EXPECT_NE(ca->_targetPos, cb->_targetPos) << "two cubs, two landing points";
}

// Level 19 frees eight cubs, several in one shot: each one's landing point lies in the landing
// rectangle and none stands in another (their footprints do not overlap). Two seeds: the
// second frees them in other groups. The points are taken as they are chosen, at the start of
// each fall: the last cubs are still in the air when the level ends.
TEST(Targets, TheEightCubsOfLevelNineteenLandApart) {
  for (std::uint64_t seed : {1u, 9u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    Scenario s(19, seed);
    auto bot = std::make_shared<AutoPlayer>();
    PlayDriver driver(s.world(), [bot](eng::World& w) { return bot->Next(w); });
    driver.Install();
    std::map<const Cub*, eng::Vec2> points;
    eng::Vec2 footprint;
    ASSERT_TRUE(s.RunUntil([&] {
      for (const Cub* c : s.world().FindObjectsOfType<Cub>())
        if (c->landingChosen()) points.emplace(c, eng::Vec2{c->_targetPos.x, c->_targetPos.y}), footprint = c->footprint;
      return points.size() == 8 || driver.finished();
    }, PlayDriver::kMaxFrames));
    ASSERT_EQ(points.size(), 8u);
    std::vector<eng::Vec2> at;
    for (const auto& [cub, p] : points) at.push_back(p);
    for (std::size_t i = 0; i < at.size(); ++i) {
      const eng::Vec2 p = at[i];
      EXPECT_TRUE(p.x >= 0.9f && p.x <= 3.08f && p.y >= -3.6f && p.y <= -2.7f) << "cub at " << p.x << ", " << p.y;
      for (std::size_t j = 0; j < i; ++j) {
        const eng::Vec2 q = at[j];
        EXPECT_TRUE(std::abs(p.x - q.x) >= footprint.x || std::abs(p.y - q.y) >= footprint.y)
            << "cubs at (" << p.x << ", " << p.y << ") and (" << q.x << ", " << q.y << ") overlap";
      }
    }
  }
}

TEST(Targets, WaitingCubsFidgetEveryTenToNineteenWholeSeconds) {
  Scenario s(PlayLevel(kOneCub, 10));
  ASSERT_TRUE(s.Settle());
  std::map<int, std::vector<double>> fidgets;
  std::vector<cub_in_bubble*> cubs;
  for (int i = 0; i < 2; ++i) {
    eng::Object* o = s.world().Instantiate(kCubInBubbleTemplate, {float(i), 0, 0});
    ASSERT_NE(o, nullptr);
    auto* c = o->GetComponent<cub_in_bubble>();
    EXPECT_GE(c->_waitTime, 10);
    EXPECT_LE(c->_waitTime, 19);
    EXPECT_EQ(c->_waitTime, std::floor(c->_waitTime));
    cubs.push_back(c);
    c->anim->stateEntered.Subscribe([&fidgets, &s, i](const std::string& state) {
      if (state == "idle") fidgets[i].push_back(s.time());
    });
  }
  s.Frames(60 * 90);
  for (int i = 0; i < 2; ++i) {
    ASSERT_GE(fidgets[i].size(), 4u) << "cub " << i;
    for (std::size_t k = 1; k < fidgets[i].size(); ++k) {
      double gap = fidgets[i][k] - fidgets[i][k - 1];
      EXPECT_GE(gap, 10 - 0.05) << "cub " << i;
      EXPECT_LE(gap, 19 + 0.05) << "cub " << i;
      EXPECT_NEAR(gap, std::round(gap), 0.05) << "whole seconds";
    }
  }
  EXPECT_NE(fidgets[0], fidgets[1]) << "each cub on its own schedule";
}

}  // namespace
}  // namespace cub::test
