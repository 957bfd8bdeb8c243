#pragma once
// The catcher across the bottom of the screen: a falling bubble that enters it is caught,
// scores 20 and is destroyed (its power-up taken away first).
#include "platform/core/component.h"

namespace cub {

class Pot : public eng::Component {
 public:
  /// Points a caught bubble scores.
  static constexpr int kCatchScore = 20;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
};

}  // namespace cub
