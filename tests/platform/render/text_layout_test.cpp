// Text layout with fixed metrics: line breaks, word wrap (CJK between characters), alignment,
// truncation and best fit; the per-string font choice; and a text's remembered sizes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/fonts.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "platform/render/text_layout.h"
#include "platform/render/ui_factory.h"
#include "render_fixture.h"

namespace {

// Every character 10 wide at size 10 (scales with the size), lines 12 high.
struct FixedMetrics : eng::FontMetrics {
  // Counts code points, not bytes, so a Chinese character of three bytes is as wide as a Latin
  // letter. At size 10, "Tap to" is 60 wide and a box 100 wide takes ten characters.
  float Width(eng::FontFile, int px, std::string_view s) override {
    float n = 0;
    // NextCodePoint moves i past the character it reads; the loop has no step of its own and would
    // not end if i stood still.
    for (std::size_t i = 0; i < s.size();) { eng::NextCodePoint(s, i); ++n; }
    return n * float(px);
  }
  float LineHeight(eng::FontFile, int px) override { return 1.2f * float(px); }
};

std::vector<std::string> Lines(const eng::TextLayout& l) {
  std::vector<std::string> out;
  for (auto& x : l.lines) out.push_back(x.text);
  return out;
}

// Ten characters fill the box. "Tap to shoot" would need 120, so the break falls after "to"; the
// space at the break belongs to neither line. A word of 15 characters with no space to break at is
// cut after the tenth.
TEST(TextLayout, WrapsAtSpacesKeepsBreaksAndSplitsLongWords) {
  FixedMetrics m;
  eng::TextLayoutSettings s;
  s.fontSize = 10;
  s.box = {100, 200};
  EXPECT_EQ(Lines(eng::LayoutText("Tap to shoot the bubbles", s, m)),
            (std::vector<std::string>{"Tap to", "shoot the", "bubbles"}));
  EXPECT_EQ(Lines(eng::LayoutText("One\nTwo", s, m)), (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(Lines(eng::LayoutText("Extraordinarily", s, m)), (std::vector<std::string>{"Extraordin", "arily"}));
  // Chinese breaks between any two characters.
  EXPECT_EQ(Lines(eng::LayoutText("\u6682\u505C\u6682\u505C\u6682\u505C\u6682\u505C\u6682\u505C\u6682", s, m)).size(), 2u);
  // Without wrapping the 24 characters stay on one line, 240 wide in a box of 100.
  s.wrap = false;
  EXPECT_EQ(Lines(eng::LayoutText("Tap to shoot the bubbles", s, m)).size(), 1u);
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
  FixedMetrics m;
  eng::TextLayoutSettings s;
  s.fontSize = 10;
  s.box = {100, 60};
  // x is the line's left edge and y its top, measured down from the top of the box: two characters
  // are 20 wide, so 100 - 20 = 80, and the line's top is one line height above the bottom.
  s.alignment = eng::TextAnchor::LowerRight;
  auto l = eng::LayoutText("ab", s, m);
  EXPECT_FLOAT_EQ(l.lines[0].x, 80);
  EXPECT_FLOAT_EQ(l.lines[0].y, 60 - 12);
  // Each line is centred by its own width, (100 - 20) / 2 and (100 - 40) / 2, while the height is
  // centred for the block of two lines as a whole.
  s.alignment = eng::TextAnchor::MiddleCenter;
  l = eng::LayoutText("ab\ncdef", s, m);
  EXPECT_FLOAT_EQ(l.lines[0].x, 40);
  EXPECT_FLOAT_EQ(l.lines[1].x, 30);
  EXPECT_FLOAT_EQ(l.lines[0].y, (60 - 24) / 2.f);
}

// Two lines take 24 of the 30 units; a third would end at 36, so it is dropped whole and not kept
// in part.
TEST(TextLayout, TruncateDropsLinesBelowTheBox) {
  FixedMetrics m;
  eng::TextLayoutSettings s;
  s.fontSize = 10;
  s.box = {100, 30};
  s.truncate = true;
  EXPECT_EQ(eng::LayoutText("a\nb\nc\nd", s, m).lines.size(), 2u);
  s.truncate = false;
  EXPECT_EQ(eng::LayoutText("a\nb\nc\nd", s, m).lines.size(), 4u);
}

// Width limits the first case (size 11 would be 110 wide) and height the second (size 26 would be
// 31.2 high). The third is 152 wide even at the minimum, which is returned although it overflows.
TEST(TextLayout, BestFitTakesTheLargestSizeThatFits) {
  FixedMetrics m;
  eng::TextLayoutSettings s;
  s.box = {100, 30};
  s.wrap = false;
  EXPECT_EQ(eng::BestFitSize("Excellent!", s, 4, 40, m), 10);     // ten characters across 100
  EXPECT_EQ(eng::BestFitSize("Ok", s, 4, 40, m), 25);              // 25 * 1.2 = 30 high
  EXPECT_EQ(eng::BestFitSize("Far too long a text", s, 8, 40, m), 8);  // nothing fits: the minimum
}

// One Chinese character switches the whole string, digits included, and bold carries over to the
// Chinese font. Being outside ASCII is not enough: the accented letter, the dot and the star stay
// in DejaVu.
TEST(FontChoice, ChineseTextPicksWenQuanYiPerString) {
  EXPECT_EQ(eng::ResolveFont(eng::FontStyle::Normal, "Level 3"), eng::FontFile::DejaVuSans);
  EXPECT_EQ(eng::ResolveFont(eng::FontStyle::Bold, "Level 3"), eng::FontFile::DejaVuSansBold);
  EXPECT_EQ(eng::ResolveFont(eng::FontStyle::Normal, "\u6682\u505C"), eng::FontFile::WenQuanYiMicroHei);
  EXPECT_EQ(eng::ResolveFont(eng::FontStyle::Bold, "\u5173\u5361 12"), eng::FontFile::WenQuanYiMicroHeiBold);
  EXPECT_EQ(eng::ResolveFont(eng::FontStyle::Normal, "caf\u00E9 \u00B7 \u2605"), eng::FontFile::DejaVuSans);
}

TEST(FontChoice, Utf8DecodingSurvivesBrokenBytes) {
  // The literal is split because \xFF followed directly by b would be read as one longer hex
  // escape. E6 9A 82 is a whole character, FF can't start one, and the last E6 lacks its two
  // following bytes. Each broken byte gives one U+FFFD without swallowing the b.
  std::string s = "a\xE6\x9A\x82\xFF" "b\xE6";
  std::vector<char32_t> got;
  for (std::size_t i = 0; i < s.size();) got.push_back(eng::NextCodePoint(s, i));
  EXPECT_EQ(got, (std::vector<char32_t>{U'a', U'\u6682', U'\uFFFD', U'b', U'\uFFFD'}));
}

class TextWidget : public rtest::RenderFixture {};

TEST_F(TextWidget, EmitsOneRunPerLineAtTheScaledPixelSize) {
  auto& canvas = eng::ui::MakeCanvas(world, "C", {1080, 1920});  // half size on 540 x 960
  auto& t = eng::ui::MakeText(canvas.object(), "T", "Ready\nGo!", 80, eng::Color::White(), {600, 400});
  t.object().AddComponent<eng::Outline>().effectDistance = {2, -2};
  Frame();
  const auto& cmds = backend->lastFrame().commands();
  // An ASSERT, since the lines below index both commands and must not run if one is absent.
  ASSERT_EQ(cmds.size(), 2u);
  const auto& first = std::get<eng::TextDraw>(cmds[0]);
  EXPECT_EQ(first.text, "Ready");
  EXPECT_EQ(first.pixelSize, 40);
  EXPECT_EQ(first.outlinePixels, 1);
  EXPECT_LT(first.quad.dst.y, std::get<eng::TextDraw>(cmds[1]).quad.dst.y);  // first line above
  t.object().GetComponent<eng::Outline>()->SetEnabled(false);
  Frame();
  EXPECT_EQ(std::get<eng::TextDraw>(backend->lastFrame().commands()[0]).outlinePixels, 0);
}

TEST_F(TextWidget, BestFitShrinksToTheRectangle) {
  auto& canvas = eng::ui::MakeCanvas(world, "C");
  auto& t = eng::ui::MakeText(canvas.object(), "T", "A rather long notice text", 40, eng::Color::White(), {120, 30});
  t.resizeTextForBestFit = true;
  t.resizeTextMinSize = 6;
  t.resizeTextMaxSize = 40;
  // Kept as a copy, because its font size is compared after the text has changed and been laid out
  // again.
  const eng::TextLayout l = t.Layout();
  EXPECT_LT(l.fontSize, 40);
  EXPECT_GE(l.fontSize, 6);
  EXPECT_LE(l.height, 30.5f);
  t.text = "Hi";
  EXPECT_GT(t.Layout().fontSize, l.fontSize);  // the cache follows the text
}

// The preferred size is remembered: after each change a text answers what a text made afresh
// with the same settings answers.
TEST_F(TextWidget, PreferredSizeFollowsEveryChangeOfTheText) {
  auto& canvas = eng::ui::MakeCanvas(world, "C");
  auto& t = eng::ui::MakeText(canvas.object(), "T", "Great shot", 40, eng::Color::White(), {300, 60});
  t.verticalOverflow = eng::VerticalWrapMode::Truncate;
  // The changes add up on the same text, so their order matters: the last one makes a difference
  // because the one before it left a rectangle too low for both lines while truncation was on.
  const std::vector<std::pair<const char*, std::function<void(eng::Text&)>>> changes = {
      {"text", [](eng::Text& x) { x.text = "Great shot\nand more"; }},
      {"font size", [](eng::Text& x) { x.fontSize = 24; }},
      {"line spacing", [](eng::Text& x) { x.lineSpacing = 1.5f; }},
      {"style", [](eng::Text& x) { x.fontStyle = eng::FontStyle::Bold; }},
      {"Chinese text", [](eng::Text& x) { x.text = "\u592A\u68D2\u4E86"; }},
      {"rectangle too low for two lines", [](eng::Text& x) {
         x.text = "One\nTwo words";
         eng::RectOf(x.object()).SetSizeDelta({300, 30});
       }},
      {"no truncation", [](eng::Text& x) { x.verticalOverflow = eng::VerticalWrapMode::Overflow; }},
  };
  for (const auto& [what, change] : changes) {
    // Asking before the change fills the remembered size, so an answer not renewed afterwards
    // would show up below.
    const eng::Vec2 before = t.preferredSize();
    change(t);
    auto& fresh = eng::ui::MakeText(canvas.object(), "Fresh", t.text, t.fontSize, eng::Color::White(),
                                    eng::RectOf(t.object()).sizeDelta());
    // MakeText is not given these three, so they are copied by hand. A new case that changes
    // another setting needs it copied here too.
    fresh.lineSpacing = t.lineSpacing;
    fresh.fontStyle = t.fontStyle;
    fresh.verticalOverflow = t.verticalOverflow;
    const eng::Vec2 want{fresh.preferredWidth(), fresh.preferredHeight()};
    EXPECT_EQ(t.preferredSize().x, want.x) << what;
    EXPECT_EQ(t.preferredSize().y, want.y) << what;
    EXPECT_EQ(t.preferredWidth(), want.x) << what;
    EXPECT_EQ(t.preferredHeight(), want.y) << what;
    // Guards the case itself: if neither dimension changed, a stale answer would pass the checks
    // above.
    EXPECT_FALSE(before.x == want.x && before.y == want.y) << what << " changes nothing: the case shows no fault";
    world.Destroy(fresh.object());
  }
}

// A text measures with the metrics of its world's render system at the time: a system installed
// later (or replaced) is followed, not the one the text first asked.
TEST_F(TextWidget, MeasuresWithTheRenderSystemInstalledNow) {
  struct FixedBackend : eng::RecordingRenderBackend {
    FixedMetrics fixed;
    // Points into the backend itself, so the metrics last no longer than it does.
    eng::FontMetrics* fontMetrics() override { return &fixed; }
  };
  auto& canvas = eng::ui::MakeCanvas(world, "C");
  auto& t = eng::ui::MakeText(canvas.object(), "T", "Great shot", 20, eng::Color::White(), {300, 60});
  const float approximate = t.preferredWidth();
  // The fixture's backend member still points to the earlier backend after this.
  eng::RenderSystem::Install(world, std::make_shared<FixedBackend>());
  EXPECT_EQ(t.preferredWidth(), 10 * 20.f);  // ten characters, each as wide as the size
  EXPECT_EQ(t.Layout().width, 10 * 20.f);
  eng::RenderSystem::Install(world, std::make_shared<eng::RecordingRenderBackend>());
  EXPECT_EQ(t.preferredWidth(), approximate);
  // Without this difference the checks above could pass with the metrics never switching.
  EXPECT_NE(approximate, 10 * 20.f);
}

}  // namespace
