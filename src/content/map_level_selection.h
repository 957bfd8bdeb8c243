#pragma once
// What a click on an open marker starts: the level's number is stored ("OpenLevel", which the
// level reads at its start) and the status becomes PlayMenu, whose handler opens the level start
// panel (for now the level itself). The economy takes this listener over once it exists.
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
