#pragma once
// Marks an object whose destruction is pending (a blast's centre bubble, the bubbles under a
// plant, the water of a wave). The end-of-shot step waits while any object carrying it exists.
#include "platform/core/component.h"

namespace cub {

class WaitForDestroyComponent : public eng::Component {};

}  // namespace cub
