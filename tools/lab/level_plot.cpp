/*
 * Draws the level statistics as a chart by building a small engine scene, rendering it off screen
 * and saving the screenshot. WritePlot lays everything out in pixels with y down, and Sheet turns
 * those boxes into canvas widgets. The two curves are painted separately by Lines into a picture
 * the size of the plot area, which is then placed over the bars. The scene depends on the
 * platform's renderer, so the platform is created before the world and released after it.
 */
#include "level_plot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "content/art/canvas.h"
#include "content/art/shape.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/picture.h"
#include "platform/render/render_system.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/render/ui_factory.h"
#include "platform/sdl/sdl_platform.h"

namespace lab {
namespace {

using eng::Color;
using eng::Vec2;

// The bars and curves share these colours with the legend, so a change here keeps the two in step.
const Color kInk = Color::Hex(0x202830);
const Color kGrid = Color::Hex(0xD6DCE2);
const Color kPlotBack = Color::Hex(0xF7F9FB);
const Color kLost = Color::Hex(0xEBC9C9);
const Color kOneStar = Color::Hex(0xC98A4B);
const Color kTwoStars = Color::Hex(0x8FA3BA);
const Color kThreeStars = Color::Hex(0xF2C230);
const Color kWinLine = Color::Hex(0x1D4F9C);
const Color kDifficultyLine = Color::Hex(0xB0203A);

// Pixel rectangles of the chart, y down from the top of the picture.
struct Box {
  // y0 is the upper edge and y1 the lower one, so h() is positive when y0 < y1.
  float x0, y0, x1, y1;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
};

// The chart's widgets on one screen-space canvas, one canvas unit per pixel.
class Sheet {
 public:
  // Only a reference to the canvas object is kept; the world owns it, so a Sheet must not be used
  // after its world is gone.
  explicit Sheet(eng::World& w) : canvas_(eng::ui::MakeCanvas(w, "Plot").object()) {}

  void Rect(Box b, Color c) {
    auto& img = eng::ui::MakeImage(canvas_, "r", nullptr, c);
    // Boxes measure y downwards while the canvas offset is negated to go down from the top-left
    // corner. Sizes are raised to at least one pixel, so a share worth 0.4 pixels still shows.
    eng::ui::Place(img, {0, 1}, {b.x0, -b.y0}, {std::max(b.w(), 1.f), std::max(b.h(), 1.f)});
  }
  void Picture(Box b, eng::PictureRef pic) {
    auto& img = eng::ui::MakeImage(canvas_, "lines", std::move(pic));
    eng::ui::Place(img, {0, 1}, {b.x0, -b.y0}, {b.w(), b.h()});
  }
  // A text in the box, aligned as asked.
  void Label(Box b, const std::string& s, int size, eng::TextAnchor align, Color c = kInk, bool bold = false) {
    auto& t = eng::ui::MakeText(canvas_, "t", s, size, c, {b.w(), b.h()});
    t.alignment = align;
    // Lets a text wider than its box run on in one line instead of wrapping.
    t.horizontalOverflow = eng::HorizontalWrapMode::Overflow;
    if (bold) t.fontStyle = eng::FontStyle::Bold;
    eng::ui::Place(t, {0, 1}, {b.x0, -b.y0}, {b.w(), b.h()});
  }

 private:
  eng::Object& canvas_;
};

// Every k-th level is labelled, k from 1, 2, 5, 10, 20, ... so that labels do not touch.
int LabelStep(std::size_t levels, float plotWidth, float labelWidth) {
  // Takes the first step whose labels fit side by side. For 100 levels, a 1000 pixel plot and 34
  // pixel labels, steps 1 and 2 need 3400 and 1700 pixels, and step 5 needs 680, so the result is
  // 5.
  const int steps[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
  for (int k : steps)
    if (float(levels) / float(k) * labelWidth <= plotWidth) return k;
  // When no step fits, the step is the level count, which leaves the first and the last level
  // labelled.
  return int(levels);
}

// The two lines drawn by the art painter into a transparent picture of the plot box.
eng::Bitmap Lines(const std::vector<LevelStats>& levels, Box plot) {
  cub::art::Canvas cv(int(plot.w()), int(plot.h()));
  const float slot = plot.w() / float(levels.size());
  auto at = [&](std::size_t i, double share) {
    // x is the middle of the level's slot, which lines the points up with the bars. y runs down,
    // so in a plot 400 high a share of 0.25 lies at 300; clamping keeps a value outside 0 to 1
    // within the picture.
    return Vec2{slot * (float(i) + 0.5f), plot.h() * (1 - float(std::clamp(share, 0.0, 1.0)))};
  };
  // A dot is 7 pixels across, so in slots narrower than 8 the dots would merge into a band.
  const bool dots = slot >= 8;
  for (int line = 0; line < 2; ++line) {
    const Color c = line == 0 ? kWinLine : kDifficultyLine;
    // Difficulty is on a 0 to 100 scale; dividing by 100 lets it share the win rate's axis.
    auto value = [&](std::size_t i) { return line == 0 ? levels[i].winRate : levels[i].difficulty / 100.0; };
    for (std::size_t i = 0; i < levels.size(); ++i) {
      if (i > 0) cv.Fill(cub::art::Capsule(at(i - 1, value(i - 1)), at(i, value(i)), 1.6f), c);
      // A single level has no segment to draw, so its dot is what makes the value visible.
      if (dots || levels.size() == 1) cv.Fill(cub::art::Circle(at(i, value(i)), 3.5f), c);
    }
  }
  return cv.ToBitmap();
}

}  // namespace

bool WritePlot(const std::filesystem::path& file, const std::vector<LevelStats>& levels, const PlotOptions& options,
               std::string& error) {
  // Also protects the slot widths here and in Lines, which divide by the number of levels.
  if (levels.empty()) {
    error = "nothing to plot";
    return false;
  }
  // The level is not put back afterwards, so later log lines in this process are filtered as well.
  eng::Log::SetStderrLevel(eng::LogLevel::Warning);  // the renderer's start-up lines are not the lab's news
  eng::SdlOptions so;
  so.title = "cubrescue-lab";
  so.width = options.width;
  so.height = options.height;
  so.minWidth = so.minHeight = 1;
  // Renders without showing a window; the saved file is the only output.
  so.offscreen = true;
  so.audio = false;
  so.resizable = false;
  auto platform = eng::SdlPlatform::Create(so);
  if (!platform) {
    error = "the renderer did not start";
    return false;
  }
  // Declared outside the block because the result is set inside it but returned after the
  // teardown.
  bool ok = false;
  {
    auto world = std::make_unique<eng::World>();
    eng::RenderSystem::Install(*world, platform->renderBackend());
    eng::Object& cam = world->CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -10});
    cam.AddComponent<eng::Camera>().backgroundColor = Color::White();

    const float W = float(options.width), H = float(options.height);
    // The margins hold the labels: the left one the percentages, the top one the title, and the
    // lower 104 pixels the level names, the axis title and the legend. Changing one means checking
    // the offsets from plot.y1 and H further down.
    const Box plot{78, 64, W - 24, H - 104};
    Sheet sheet(*world);
    int runs = 0;
    // Levels may differ in their number of runs; the title gives the largest.
    for (const auto& s : levels) runs = std::max(runs, s.runs);
    const std::string title = !options.title.empty()
                                  ? options.title
                                  : fmt::format("Bot runs per level: win rate and stars ({} levels, {} runs each)",
                                                levels.size(), runs);
    sheet.Label({0, 8, W, 44}, title, 24, eng::TextAnchor::MiddleCenter, kInk, true);
    sheet.Rect(plot, kPlotBack);

    // Bars: won with 1, 2 and 3 stars stacked from the bottom (their top is the win rate), lost above.
    const float slot = plot.w() / float(levels.size());
    // Bars take 72% of the slot and the rest is the gap: a slot of 10 pixels gives a bar of 7.
    // With many levels the width stops at one pixel.
    const float barW = std::max(1.f, std::floor(slot * 0.72f));
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const auto& s = levels[i];
      const float x = plot.x0 + slot * float(i) + (slot - barW) / 2;
      // The lower edge of the next segment, moving up as segments are stacked. With star shares of
      // 0.2, 0.3 and 0.1 in a plot 100 high, they take 20, 30 and 10 pixels and leave the upper 40
      // for lost runs.
      float bottom = plot.y1;
      const Color colours[] = {kOneStar, kTwoStars, kThreeStars};
      for (int star = 1; star <= 3; ++star) {
        const float h = plot.h() * float(s.starShare[star]);
        if (h > 0) sheet.Rect({x, bottom - h, x + barW, bottom}, colours[star - 1]);
        bottom -= h;
      }
      // The half pixel absorbs rounding from the subtractions. Without it a level that was always
      // won could get a sliver of "lost", which Rect would widen to a full pixel.
      if (bottom > plot.y0 + 0.5f) sheet.Rect({x, plot.y0, x + barW, bottom}, kLost);
    }
    // Grid and the share axis.
    for (int pct = 0; pct <= 100; pct += 25) {
      const float y = plot.y1 - plot.h() * float(pct) / 100;
      // Half a pixel to each side of y makes a line one pixel thick; the one at 0% is darker
      // because it is the base line.
      sheet.Rect({plot.x0, y - 0.5f, plot.x1, y + 0.5f}, pct == 0 ? kInk : kGrid);
      sheet.Label({0, y - 12, plot.x0 - 8, y + 12}, fmt::format("{}%", pct), 16, eng::TextAnchor::MiddleRight);
    }
    sheet.Rect({plot.x0 - 1, plot.y0, plot.x0 + 1, plot.y1}, kInk);
    sheet.Label({plot.x0 + 6, plot.y0 - 22, plot.x0 + 300, plot.y0 - 2}, "share of runs", 15, eng::TextAnchor::MiddleLeft);

    // Stays in scope until after the screenshot, since the picture placed on the sheet comes from
    // it.
    eng::PictureLibrary pictures;
    const eng::PictureRef lines = pictures.Add("plot_lines", Lines(levels, plot));
    sheet.Picture(plot, lines);

    // Level axis: every k-th level named under its bar.
    std::size_t longest = 1;
    for (const auto& s : levels) longest = std::max(longest, s.level.size());
    // The label width is an estimate from the longest name, 10 pixels a character plus a 14 pixel
    // gap; the text is not measured.
    const int step = LabelStep(levels.size(), plot.w(), 10.f * float(longest) + 14);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      // Positions count from 1 and the first level is always named, so a step of 5 labels levels
      // 1, 5, 10, 15 and so on.
      if (levels.size() > 1 && (i + 1) % std::size_t(step) != 0 && i != 0) continue;
      const float x = plot.x0 + slot * (float(i) + 0.5f);
      sheet.Rect({x - 0.5f, plot.y1, x + 0.5f, plot.y1 + 5}, kInk);
      sheet.Label({x - 60, plot.y1 + 6, x + 60, plot.y1 + 26}, levels[i].level, 15, eng::TextAnchor::UpperCenter);
    }
    sheet.Label({plot.x0, plot.y1 + 28, plot.x1, plot.y1 + 50}, "level", 16, eng::TextAnchor::MiddleCenter);

    // Legend: swatches for the bars, short strokes for the lines.
    struct Key {
      Color c;
      const char* text;
      bool line;
    };
    const Key keys[] = {{kOneStar, "won, 1 star", false},       {kTwoStars, "won, 2 stars", false},
                        {kThreeStars, "won, 3 stars", false},   {kLost, "lost", false},
                        {kWinLine, "win rate", true},           {kDifficultyLine, "difficulty (0-100)", true}};
    float x = plot.x0;
    const float y = H - 34;
    for (const Key& k : keys) {
      if (k.line) sheet.Rect({x, y - 2, x + 26, y + 2}, k.c);
      else sheet.Rect({x + 4, y - 9, x + 22, y + 9}, k.c);
      // Estimated at 9 pixels a character plus 10: "lost" gets 46, so the next entry starts 32 +
      // 46 + 18 = 96 pixels further on. Longer texts or more entries may run past the right edge,
      // as the row does not wrap.
      const float textW = 9.f * float(std::string(k.text).size()) + 10;
      sheet.Label({x + 32, y - 12, x + 32 + textW, y + 12}, k.text, 16, eng::TextAnchor::MiddleLeft);
      x += 32 + textW + 18;
    }

    // One frame is run once the scene is complete, and the screenshot is taken from it; widgets
    // added after this line would not be in the picture.
    world->Tick(1.f / 60.f);
    ok = platform->SaveScreenshot(file);
    if (!ok) error = "cannot write " + file.string();
  }  // the world (and its textures) go before the platform
  // Released explicitly rather than at the end of the function, so that the static screen state is
  // reset only after the platform is gone.
  platform.reset();
  eng::Screen::Reset();
  return ok;
}

}  // namespace lab
