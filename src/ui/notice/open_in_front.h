#pragma once
// Opens a panel through the panel manager and brings it in front of the other panels on its
// canvas (the last sibling draws on top), as the notices and shops open.
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "ui/ui_manager.h"
#include "ui/ui_tag.h"

namespace cub {

/// The tag's panel component of type Panel, opened in front; null when the panel cannot be made.
template <class Panel>
Panel* OpenInFront(UiTag tag) {
  eng::Object* panel = UiManager::Instance().OpenUi(tag);
  if (!panel) return nullptr;
  panel->transform().SetAsLastSibling();
  return panel->GetComponent<Panel>();
}

}  // namespace cub
