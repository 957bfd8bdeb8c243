// The in-level text layer and the star celebration on a real world ticking 1/60 s frames: which
// praise word a run gets, the timed texts on the clock service, and the star queue that plays
// one celebration at a time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/templates_effects.h"
#include "flow/clocks/clock_manager.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/headless/headless_driver.h"
#include "ui/float_text.h"
#include "ui/start_animation.h"

namespace cub {
namespace {

class TextLayer : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::ProcessState::ResetAll();
    RegisterEffectTemplates();
    world_ = std::make_unique<eng::World>();
    ClockManager::Install(*world_);
    driver_ = std::make_unique<eng::HeadlessDriver>(*world_);
    eng::Object& o = world_->CreateObject("CanvasFloatText");
    text_ = &o.AddComponent<UiFloatText>();
    for (auto [slot, name] : {std::pair{&text_->good, "good"}, {&text_->great, "great"},
                              {&text_->amazing, "amazing"}, {&text_->outOfMove, "outOfMove"}}) {
      eng::Object& w = world_->CreateObject(name, &o);
      w.SetActive(false);
      *slot = w.ref();
    }
  }
  void TearDown() override {
    world_->Shutdown();
    driver_.reset();
    world_.reset();
    eng::ProcessState::ResetAll();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) driver_->Step();
  }
  double Now() const { return world_->time().time; }

  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::HeadlessDriver> driver_;
  UiFloatText* text_ = nullptr;
};

TEST_F(TextLayer, ComboWordsFollowTheRunLength) {
  struct Case {
    int combo;
    const char* word;  // null: nothing shown
  };
  const Case cases[] = {{0, nullptr}, {2, nullptr}, {3, "good"}, {6, "good"}, {7, "great"},
                        {9, "great"}, {10, "amazing"}, {15, "amazing"}};
  for (const Case& c : cases) {
    eng::Object* w = text_->ComboWord(c.combo);
    if (!c.word) {
      EXPECT_EQ(w, nullptr) << c.combo;
    } else {
      ASSERT_NE(w, nullptr) << c.combo;
      EXPECT_EQ(w->name(), c.word) << c.combo;
    }
  }
  text_->ComboText(7, {1.5f, -2.f});
  eng::Object* great = text_->great.get();
  EXPECT_TRUE(great->activeSelf());
  EXPECT_FLOAT_EQ(great->transform().position().x, 1.5f);
  EXPECT_FLOAT_EQ(great->transform().position().y, -2.f);
  EXPECT_FALSE(text_->good->activeSelf());
  // A praise word stays 2 s.
  Frames(118);
  EXPECT_TRUE(great->activeSelf());
  Frames(4);
  EXPECT_FALSE(great->activeSelf());
}

TEST_F(TextLayer, OutOfMovesTextHidesAfterOneAndAHalfSecondsThenCallsBack) {
  double shown = Now();
  double called = -1;
  bool hiddenWhenCalled = false;
  text_->OutOfMove([&] {
    called = Now();
    hiddenWhenCalled = !text_->outOfMove->activeSelf();
  });
  EXPECT_TRUE(text_->outOfMove->activeSelf());
  while (called < 0 && Now() - shown < 3) Frames(1);
  EXPECT_TRUE(hiddenWhenCalled);
  // The clock service counts physics steps of 0.02 s, read here at frame resolution.
  EXPECT_GE(called - shown, 1.5 - 1e-6);
  EXPECT_LE(called - shown, 1.5 + 0.04);
}

TEST_F(TextLayer, StarsEarnedAtOnceCelebrateOneAfterAnother) {
  eng::Object& canvas = world_->CreateObject("WorldCanvas");
  canvas.transform().SetPosition({0, 0, 0});
  std::vector<StartAnimation*> stars;
  for (int i = 0; i < 3; ++i) {
    eng::Object& s = world_->CreateObject("Star" + std::to_string(i + 1));
    s.transform().SetPosition({1.0f + i, 6.0f, 0});
    stars.push_back(&s.AddComponent<StartAnimation>());
  }
  Frames(1);
  // The score passes the first two thresholds in one frame; the controller asks every frame.
  auto away = [](StartAnimation* s, eng::Vec3 home) {
    eng::Vec3 p = s->transform().position();
    return eng::Vec3::Distance(p, home) > 1e-3f || std::abs(s->transform().localScale().x - 1) > 1e-3f;
  };
  const eng::Vec3 home0 = stars[0]->transform().position(), home1 = stars[1]->transform().position();
  int bothAway = 0, framesFirst = 0;
  bool secondStarted = false, firstDoneBeforeSecond = false;
  for (int f = 0; f < 240; ++f) {
    stars[0]->InvokeAnimation();
    stars[1]->InvokeAnimation();
    Frames(1);
    bool a0 = away(stars[0], home0), a1 = away(stars[1], home1);
    if (a0 && a1) ++bothAway;
    if (a0) ++framesFirst;
    if (a1 && !secondStarted) {
      secondStarted = true;
      firstDoneBeforeSecond = !a0;
    }
  }
  EXPECT_TRUE(stars[0]->_hasReady);
  EXPECT_TRUE(stars[1]->_hasReady);
  EXPECT_FALSE(stars[2]->_hasReady);
  EXPECT_GT(framesFirst, 60);  // 0.5 s growing, 0.6 s flying back
  EXPECT_TRUE(secondStarted);
  EXPECT_TRUE(firstDoneBeforeSecond);
  EXPECT_EQ(bothAway, 0);
  // Both are home at the end, at their places and their size.
  EXPECT_FALSE(away(stars[0], home0));
  EXPECT_FALSE(away(stars[1], home1));
  EXPECT_FALSE(StartAnimation::_playing);
  EXPECT_TRUE(StartAnimation::Ani.empty());
}

}  // namespace
}  // namespace cub
