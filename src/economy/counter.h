#pragma once
// A number label whose object's name picks what it shows: "Lifes" (GetLife()), "Gems",
// "FailedExtraMoves" ("+" and the continue offer's extra moves) or "PriceRefill" (the refill
// price, written once each time the label is enabled). The text widget sits on the same object;
// it is refreshed every frame. The level's "Score"/"Target" labels are the level HUD's.
#include "platform/core/component.h"

namespace cub {

class Counter : public eng::Component {
 public:
  /// The text for the object's name now; empty for a name this label does not know.
  std::string Text() const;

  void OnEnable() override;
  void Update() override;
};

}  // namespace cub
