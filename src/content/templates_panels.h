#pragma once
// The pop-up panels' templates, one per panel tag at its path of the panel table
// ("UiPrefabs/MenuWin", ...), and the two canvas templates they go on ("Prefabs/Canvas/CanvasMenu",
// "Prefabs/Canvas/WorldCanvas"). Each panel is built with the common look (panel_look.h) and
// carries the widgets its panel component expects, under the names the game's Parts give them
// ("level", "score", "stars", "Play", "Next", ...).
//
// The panel's behaviour is its component. A subsystem that has one registers it for the tag:
//   SetPanelComponent(UiTag::MenuWin, [](eng::Object& root) {
//     auto& win = root.AddComponent<UiWinMenu>();        // a UiBase
//     win.score = FindIn(root, "Window/score") ...;       // its widgets, its buttons' handlers
//   });
// The template then adds that instead of the generic UiPanel (which opens, closes on its close
// button and does nothing else), and gives the component the window and fade to animate.
#include <functional>
#include <string>
#include <string_view>

#include "ui/ui_tag.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace cub {

/// Registers every panel and canvas template (idempotent).
void RegisterPanelTemplates();

/// The template path of a tag's panel ("UiPrefabs/MenuWin").
std::string PanelTemplatePath(UiTag tag);

/// Gives a tag's panel its own component; called on the panel's root when the template is built
/// (before any Awake). A second registration for the tag replaces the first.
void SetPanelComponent(UiTag tag, std::function<void(eng::Object& root)> install);

/// A screen canvas object of the panels' reference size, on the UI layer, fitted to the screen
/// (the whole reference in view on every screen shape), drawn at `order` among the canvases.
eng::Object& PanelCanvas(eng::World& w, std::string name, int order);

/// The object at a path below root ("Window/Play"), inactive ones included; null when missing.
eng::Object* FindIn(eng::Object& root, std::string_view path);

/// Every tag, in the order of their values.
inline constexpr UiTag kAllPanelTags[] = {
    UiTag::PlayMenu,  UiTag::LuckPlate,       UiTag::Setting,    UiTag::Notice,    UiTag::NoticeLittle,
    UiTag::BoostShop, UiTag::MenuLifeShop,    UiTag::MenuWin,    UiTag::Tutorial,  UiTag::PreFailedBanner,
    UiTag::MenuFailed, UiTag::MenuPause,      UiTag::MenuRetry};

}  // namespace cub
