// The level screen as drawn, on the five screen shapes the game is tried on: the score bar's
// gauge against the score and the thresholds, the star celebration's path (the middle of the
// screen, back to its mark, lit), and the texts of a played level staying inside the view.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "play/bot/auto_player.h"
#include "play/bot/play_driver.h"
#include "play/mainscript.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/screen.h"
#include "presentation/camera_size.h"
#include "scenarios/play_helpers.h"
#include "scenarios/scenario.h"

namespace cub::test {
namespace {

struct Shape {
  int w, h;
};
const Shape kShapes[] = {{540, 960}, {1080, 2340}, {1080, 1920}, {768, 1024}, {1920, 1080}};

std::string ShapeName(const testing::TestParamInfo<Shape>& info) {
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

// Axis-aligned box of a drawn command on the raster (pixels, y down).
struct Box {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void Add(eng::Vec2 p) {
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  void Add(const eng::RasterQuad& q) {
    Add(eng::Vec2{q.dst.x, q.dst.y});
    Add(eng::Vec2{q.dst.x + q.dst.w, q.dst.y + q.dst.h});
  }
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  eng::Vec2 centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// Boxes of the commands drawing the named picture, in drawing order.
std::vector<Box> Drawn(const eng::DrawList& list, const std::string& picture) {
  std::vector<Box> out;
  for (const auto& c : list.commands()) {
    Box b;
    if (auto* s = std::get_if<eng::SpriteDraw>(&c); s && s->texture && s->texture->name == picture) {
      b.Add(s->quad);
    } else if (auto* m = std::get_if<eng::MeshDraw>(&c); m && m->texture && m->texture->name == picture) {
      if (m->vertices.empty()) continue;
      for (const auto& v : m->vertices) b.Add(v.position);
    } else {
      continue;
    }
    out.push_back(b);
  }
  return out;
}

// A celebrated star is drawn last (in front of its siblings): order marks by their place.
std::vector<Box> ByX(std::vector<Box> boxes) {
  std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.centre().x < b.centre().x; });
  return boxes;
}

std::vector<const eng::TextDraw*> Texts(const eng::DrawList& list) {
  std::vector<const eng::TextDraw*> out;
  for (const auto& c : list.commands())
    if (auto* t = std::get_if<eng::TextDraw>(&c)) out.push_back(t);
  return out;
}

// The HUD's scale: it keeps the 540 x 960 reference in view.
float HudScale(Shape s) { return std::min(float(s.w) / 540.f, float(s.h) / 960.f); }

Scenario::Options DrawnLevel(Shape s) {
  Scenario::Options o;
  o.screenWidth = s.w;
  o.screenHeight = s.h;
  o.draw = true;
  return o;
}

const std::vector<std::string> kRows = {"11 1 1 2 2 3 3 1 1 2 2", "1 1 2 2 3 3 1 1 2 2 0"};

class ScreenShape : public testing::TestWithParam<Shape> {};

TEST_P(ScreenShape, ScoreBarFillsItsTrackFromTheLeftWithTheMarksAtTheThresholds) {
  const Shape shape = GetParam();
  Scenario s(PlayLevel(kRows, 20, "3000/3500/4000"), DrawnLevel(shape));
  ASSERT_TRUE(s.Settle());
  const float k = HudScale(shape);

  // The frame is as large as the HUD's scale makes it, lies on the screen, and stays above the
  // field (the top row of bubbles).
  auto frames = Drawn(*s.lastFrame(), "bar_frame");
  ASSERT_EQ(frames.size(), 1u);
  const Box frame = frames[0];
  EXPECT_NEAR(frame.w(), 280 * k, 2);
  EXPECT_GE(frame.x0, 0);
  EXPECT_LE(frame.x1, float(shape.w));
  float fieldTop = 1e9f;
  for (const char* ball : {"ball_red", "ball_yellow", "ball_blue", "ball_cub_red"})
    for (const Box& b : Drawn(*s.lastFrame(), ball)) fieldTop = std::min(fieldTop, b.y0);
  ASSERT_LT(fieldTop, 1e9f);
  EXPECT_LT(frame.y1, fieldTop) << "the bar covers the field";

  const float trackLeft = frame.x0 + 7.3f * k, trackWidth = frame.w() - 2 * 7.3f * k;
  EXPECT_TRUE(Drawn(*s.lastFrame(), "bar_fill").empty() ||
              Drawn(*s.lastFrame(), "bar_fill")[0].w() < 1) << "empty at a score of 0";

  // Half the three-star score fills half the track, from its left end, inside the frame.
  mainscript::Score = 2000;
  s.Frames(1);
  auto fills = Drawn(*s.lastFrame(), "bar_fill");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_NEAR(fills[0].x0, trackLeft, 1.5f);
  EXPECT_NEAR(fills[0].w(), trackWidth / 2, 1.5f);
  EXPECT_GT(fills[0].y0, frame.y0);
  EXPECT_LT(fills[0].y1, frame.y1);

  // The marks stand on the track at 3000, 3500 and 4000 of 4000.
  auto marks = Drawn(*s.lastFrame(), "star_empty");
  ASSERT_EQ(marks.size(), 3u);
  const float at[3] = {0.75f, 0.875f, 1.f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(marks[i].centre().x, trackLeft + at[i] * trackWidth, 1.5f) << "star " << i + 1;
    EXPECT_NEAR(marks[i].centre().y, frame.centre().y, 1.5f) << "star " << i + 1;
  }

  // Past the three-star score the gauge is full and no wider than the track.
  mainscript::Score = 9000;
  s.Frames(1);
  fills = Drawn(*s.lastFrame(), "bar_fill");
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_NEAR(fills[0].w(), trackWidth, 1.5f);
}

TEST_P(ScreenShape, AStarGrowsInTheMiddleFliesBackToItsMarkAndStaysLit) {
  const Shape shape = GetParam();
  Scenario s(PlayLevel(kRows, 20, "100/200/300"), DrawnLevel(shape));
  ASSERT_TRUE(s.Settle());
  auto rest = ByX(Drawn(*s.lastFrame(), "star_empty"));
  ASSERT_EQ(rest.size(), 3u);
  EXPECT_TRUE(Drawn(*s.lastFrame(), "star").empty()) << "no star is lit before its score";

  // Past the first two thresholds at once: the first star plays, the second waits its turn.
  mainscript::Score = 200;
  float biggest = 0;
  eng::Vec2 atBiggest{};
  int framesWithTwoFlying = 0;
  const float markSize = rest[0].w();
  for (int f = 0; f < 90; ++f) {  // 1.5 s: the first star's 1.1 s and the start of the second's
    s.Frames(1);
    auto lit = Drawn(*s.lastFrame(), "star");
    int flying = 0;
    for (const Box& b : lit) {
      if (b.w() > markSize * 1.5f) ++flying;
      if (f < 60 && b.w() > biggest) biggest = b.w(), atBiggest = b.centre();
    }
    if (flying > 1) ++framesWithTwoFlying;
  }
  EXPECT_GT(biggest, markSize * 4) << "the star grows to about 5.5 times its size";
  EXPECT_NEAR(atBiggest.x, shape.w / 2.f, 2) << "in the middle of the screen";
  EXPECT_NEAR(atBiggest.y, shape.h / 2.f, 2);
  EXPECT_EQ(framesWithTwoFlying, 0) << "never two stars at once";

  // Both celebrations over: both marks are lit where they stood, the third is still grey.
  s.Frames(120);
  auto lit = ByX(Drawn(*s.lastFrame(), "star"));
  ASSERT_EQ(lit.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(lit[i].centre().x, rest[i].centre().x, 1.5f) << "star " << i + 1;
    EXPECT_NEAR(lit[i].centre().y, rest[i].centre().y, 1.5f) << "star " << i + 1;
    EXPECT_NEAR(lit[i].w(), rest[i].w(), 1.5f) << "back to its own size";
  }
  auto grey = ByX(Drawn(*s.lastFrame(), "star_empty"));
  ASSERT_EQ(grey.size(), 3u);
  EXPECT_NEAR(grey[2].centre().x, rest[2].centre().x, 1.5f) << "the third mark never moved";
}

// The bot plays a shipped level to its end; in every frame each text drawn lies inside the
// screen (its ink box, outline included), and at most one praise word shows. The ready-go
// banner is left out: it slides in from beyond the right edge and out past the left by design.
TEST_P(ScreenShape, TextsOfAPlayedLevelStayInsideTheView) {
  const Shape shape = GetParam();
  Scenario::Options o = DrawnLevel(shape);
  o.levelNumber = 1;
  Scenario s(o);
  auto bot = std::make_shared<AutoPlayer>();
  PlayDriver driver(s.world(), [bot](eng::World& w) { return bot->Next(w); });
  driver.Install();
  int praiseFrames = 0, scoreFrames = 0, outside = 0, twoWords = 0;
  std::string firstOutside;
  const float slack = 1;  // pixels of rounding
  ASSERT_TRUE(s.RunUntil([&] {
    if (const eng::DrawList* frame = s.lastFrame()) {
      int praise = 0;
      for (const eng::TextDraw* t : Texts(*frame)) {
        if (t->text == "Ready, Go!") continue;
        const eng::Rect& q = t->quad.dst;
        const float o = float(t->outlinePixels);
        if (q.x - o < -slack || q.x + q.w + o > shape.w + slack || q.y - o < -slack || q.y + q.h + o > shape.h + slack) {
          if (!outside++)
            firstOutside = "\"" + t->text + "\" at x " + std::to_string(q.x) + " y " + std::to_string(q.y) + ", frame " +
                           std::to_string(s.frame());
        }
        if (t->text == "Good!" || t->text == "Great!" || t->text == "Amazing!") ++praise;
        const bool number = !t->text.empty() &&
                            std::all_of(t->text.begin(), t->text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (number && q.y > shape.h / 4.f) ++scoreFrames;  // a floating score (the HUD's numbers are at the top)
      }
      if (praise > 1) ++twoWords;
      if (praise) ++praiseFrames;
    }
    return driver.finished();
  }, PlayDriver::kMaxFrames));
  EXPECT_EQ(outside, 0) << "texts drawn past the screen's edge; the first: " << firstOutside;
  EXPECT_EQ(twoWords, 0) << "frames with two praise words at once";
  EXPECT_GT(praiseFrames, 0) << "the level showed no praise word: the check saw nothing";
  EXPECT_GT(scoreFrames, 0) << "the level showed no floating score: the check saw nothing";
}

// A shipped level as it starts: its bubbles lie as far from the left edge of the screen as from
// the right (even rows of 11 and odd rows of 10 centred between the walls).
TEST_P(ScreenShape, TheFieldIsCentredOnTheScreen) {
  const Shape shape = GetParam();
  Scenario::Options o = DrawnLevel(shape);
  o.levelNumber = 17;
  Scenario s(o);
  ASSERT_TRUE(s.Settle());
  Box field;
  int bubbles = 0;
  for (const auto& c : s.lastFrame()->commands())
    if (auto* d = std::get_if<eng::SpriteDraw>(&c); d && d->texture && d->texture->name.rfind("ball_", 0) == 0)
      field.Add(d->quad), ++bubbles;
  ASSERT_GT(bubbles, 50) << "no field drawn";
  EXPECT_NEAR(field.x0, shape.w - field.x1, 1.5f) << "left margin against right margin, pixels";
}

// A desktop window resized in the middle of a level (the backend sets the new resolution): the
// camera, the HUD and the backdrop follow at once, whichever shape it takes.
TEST_P(ScreenShape, AResizedWindowRefitsTheWholeScreen) {
  const Shape to = GetParam();
  Scenario s(PlayLevel(kRows, 20, "3000/3500/4000"), DrawnLevel({540, 960}));
  ASSERT_TRUE(s.Settle());
  eng::Screen::SetResolution(to.w, to.h);
  s.Frames(2);
  const eng::Camera* cam = eng::Camera::main(s.world());
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(cam->orthographicSize, *CameraSize::SizeFor("game", to.w, to.h), 1e-4f);
  // 7.344 on the reference phone and taller; 7.34 on the floor (wide shapes).
  EXPECT_NEAR(cam->VisibleWorldRect().y + cam->VisibleWorldRect().h, 7.344f, 0.005f) << "the top of the view stays put";
  auto frames = Drawn(*s.lastFrame(), "bar_frame");
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_NEAR(frames[0].w(), 280 * HudScale(to), 2);
  // The sky pictures side by side cover the whole width, the ground and meadow the bottom.
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (const char* picture : {"game_sky", "game_meadow", "game_ground"})
    for (const Box& b : Drawn(*s.lastFrame(), picture)) {
      left = std::min(left, b.x0), right = std::max(right, b.x1);
      top = std::min(top, b.y0), bottom = std::max(bottom, b.y1);
    }
  EXPECT_LE(left, 0);
  EXPECT_GE(right, float(to.w));
  EXPECT_LE(top, 0);
  EXPECT_GE(bottom, float(to.h));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShape, testing::ValuesIn(kShapes), ShapeName);

}  // namespace
}  // namespace cub::test
