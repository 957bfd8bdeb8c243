#pragma once
// The panel gallery (`cubrescue --panels`, or `--panel TAG` for one): the pop-up panels opened
// one after another through the panel manager, over the level's backdrop, in the language of
// the run (`--lang`), with the tag's name below, so a person can review every panel's look and
// texts. Each panel stays kSecondsPerPanel seconds; the tour starts again after the last.
#include <optional>
#include <string>

#include "ui/ui_tag.h"

namespace cub {

inline constexpr const char* kPanelGallerySceneName = "panel_gallery";
inline constexpr float kSecondsPerPanel = 1.5f;

/// Registers the scene; `only` shows that one panel instead of the tour.
void RegisterPanelGalleryScene(std::optional<UiTag> only);
/// The tag named like its enumerator ("MenuWin"), or nullopt.
std::optional<UiTag> PanelTagNamed(const std::string& name);

}  // namespace cub
