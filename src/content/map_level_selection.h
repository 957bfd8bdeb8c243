#pragma once
// The map's listener for a click on an open marker: it hands the tap to the scene's InitScript,
// which stores the level's number ("OpenLevel", read by the level at its start) and sets
// PlayMenu, whose handler opens the level start panel.
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace cub {

struct LevelReachedEventArgs;

class MapLevelSelection : public eng::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void LevelSelected(const LevelReachedEventArgs& args);

 private:
  eng::Event<const LevelReachedEventArgs&>::Id id_ = 0;
};

}  // namespace cub
