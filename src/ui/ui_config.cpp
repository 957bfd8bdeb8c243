/*
 * Turns a tag into its panel's template path and canvas, and fills the table inherited from
 * ConfigBase with those rows. RowOf holds the data in one switch; LoadConfig only walks the tags
 * and stores what RowOf answers, so the two cannot disagree.
 */
#include "ui/ui_config.h"

namespace cub {

std::optional<UiParam> UiConfig::RowOf(UiTag tag) {
  // Joins the folder to the name, so "MenuWin" becomes "UiPrefabs/MenuWin".
  auto row = [](std::string_view templateName, std::string_view canvas) {
    return UiParam{true, std::string(TemplatePathBase) + std::string(templateName), std::string(canvas)};
  };
  switch (tag) {
    case UiTag::PlayMenu: return row("MenuPlay", WorldSpaceCanvas);
    case UiTag::LuckPlate: return row("LuckPlate", ScreenSpaceCanvas);
    case UiTag::Setting: return row("MenuSettings", WorldSpaceCanvas);
    case UiTag::Notice: return row("Notice", ScreenSpaceCanvas);
    case UiTag::NoticeLittle: return row("NoticeLittle", ScreenSpaceCanvas);
    case UiTag::BoostShop: return row("BoostShop", ScreenSpaceCanvas);
    case UiTag::MenuLifeShop: return row("MenuLifeShop", ScreenSpaceCanvas);
    case UiTag::MenuWin: return row("MenuWin", WorldSpaceCanvas);
    case UiTag::Tutorial: return row("Tutorial", ScreenSpaceCanvas);
    case UiTag::PreFailedBanner: return row("PreFailedBanner", ScreenSpaceCanvas);
    case UiTag::MenuFailed: return row("MenuFailed", ScreenSpaceCanvas);
    case UiTag::MenuPause: return row("MenuPause", WorldSpaceCanvas);
    case UiTag::MenuRetry: return row("MenuRetry", ScreenSpaceCanvas);
  }
  // The switch has no default, which lets a compiler warn about a tag without a case.
  return std::nullopt;
}

// RowOf's answer is dereferenced unchecked, so a tag added to this list needs its case there
// first.
void UiConfig::LoadConfig() {
  // The game's registration order (not the order of the values).
  for (UiTag tag : {UiTag::PlayMenu, UiTag::LuckPlate, UiTag::Setting, UiTag::Notice, UiTag::BoostShop,
                    UiTag::NoticeLittle, UiTag::MenuLifeShop, UiTag::MenuWin, UiTag::Tutorial, UiTag::MenuFailed,
                    UiTag::PreFailedBanner, UiTag::MenuPause, UiTag::MenuRetry})
    AddData(tag, *RowOf(tag));
}

}  // namespace cub
