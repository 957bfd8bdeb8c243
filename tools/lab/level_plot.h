#pragma once
// The lab's chart: per level a stacked bar of the shares of runs won with one, two and three
// stars (its top is the win rate), the win rate and the difficulty figure as lines over them,
// axes, labels and a legend. Drawn headless by the game's own renderer (SDL's software renderer
// on the dummy video driver, the same widgets and fonts as the game's panels) and saved through
// its screenshot writer as a PNG.
#include <filesystem>
#include <string>
#include <vector>

#include "level_stats.h"

namespace lab {

struct PlotOptions {
  int width = 1280, height = 720;
  std::string title;  // empty: a title from the levels and runs
};

/// Writes the chart of `levels` (in the order given) to `file`. False with `error` set when the
/// renderer cannot start or the file cannot be written.
bool WritePlot(const std::filesystem::path& file, const std::vector<LevelStats>& levels, const PlotOptions& options,
               std::string& error);

}  // namespace lab
