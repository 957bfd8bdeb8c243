#pragma once
// Named sorting layers, drawn in the order they are listed; "Default" is always there. Layers
// that are asked for by a name not yet known are appended (with a warning), so a typo shows up
// in the log instead of silently drawing on "Default".
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class SortingLayers {
 public:
  /// Replaces the list (drawing order, first at the back); "Default" is added first if missing.
  static void Define(std::vector<std::string> names);
  /// Drawing rank of a layer name (0 = back).
  static int Rank(std::string_view name);
  static const std::vector<std::string>& Names();
  /// Back to the built-in list (tests).
  static void Reset();
};

}  // namespace eng
