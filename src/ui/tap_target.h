#pragma once
// A named place a script can tap (`tap NAME` in a --script file) that is not a button found by
// its name or label: a level marker on the map, a character. Put it on the object that takes
// the tap; the script presses and releases the pointer at the object's place on screen (the
// middle of its widget for a UI object, its position through the main camera otherwise).
//
//   marker.AddComponent<TapTarget>().tapName = "level:" + std::to_string(n);
#include <string>

#include "platform/core/component.h"

namespace cub {

class TapTarget : public eng::Component {
 public:
  std::string tapName;
};

}  // namespace cub
