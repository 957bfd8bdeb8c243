#pragma once
// The panel component of a panel whose game logic has no component of its own yet: it opens
// and closes with the common look and sounds, and its close button closes it through the panel
// manager.
#include "ui/ui_base.h"
#include "ui/ui_tag.h"

namespace cub {

class UiPanel : public UiBase {
 public:
  UiTag tag = UiTag::Notice;
  /// Base close sounds, the closing animation, then UiManager's CloseUi(tag).
  void UiClose() override;
};

}  // namespace cub
