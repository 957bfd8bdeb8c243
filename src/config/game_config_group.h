#pragma once
// GameConfigGroup<T>: the root of the configuration document, {"configs": [T, ...]}, and the A/B
// assignment over its alternatives.
#include <optional>
#include <string>
#include <vector>

#include "config/label_draw.h"

namespace cub {

template <class T>
struct GameConfigGroup {
  std::vector<T> configs;

  /// The document's alternatives; nullopt when it cannot be read or offers none (T::ParseConfigs).
  static std::optional<GameConfigGroup> Parse(const std::string& text) {
    auto configs = T::ParseConfigs(text);
    if (!configs) return std::nullopt;
    return GameConfigGroup{std::move(*configs)};
  }

  /// The alternative labelled label; otherwise a weighted draw (see the overload).
  T GetConfigByLabel(const std::string& label) const {
    for (const T& c : configs)
      if (c.getUserLabel() == label) return c;
    return ByDraw(LabelDraw::Next());
  }
  /// The alternative labelled label, else the first whose running sum of ratios exceeds draw
  /// (0..99), else the first. A group without alternatives gives a default T.
  T GetConfigByLabel(const std::string& label, int draw) const {
    for (const T& c : configs)
      if (c.getUserLabel() == label) return c;
    return ByDraw(draw);
  }

 private:
  T ByDraw(int draw) const {
    if (configs.empty()) return T{};
    int sum = 0;
    for (const T& c : configs) {
      sum += c.getLabelRatio();
      if (draw < sum) return c;
    }
    return configs.front();
  }
};

}  // namespace cub
