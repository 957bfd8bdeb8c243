/*
 * Names a tag through a switch, for instance in UiManager's log lines.
 */
#include "ui/ui_tag.h"

namespace cub {

std::string ToString(UiTag tag) {
  switch (tag) {
    case UiTag::PlayMenu: return "PlayMenu";
    case UiTag::LuckPlate: return "LuckPlate";
    case UiTag::Setting: return "Setting";
    case UiTag::Notice: return "Notice";
    case UiTag::NoticeLittle: return "NoticeLittle";
    case UiTag::BoostShop: return "BoostShop";
    case UiTag::MenuLifeShop: return "MenuLifeShop";
    case UiTag::MenuWin: return "MenuWin";
    case UiTag::Tutorial: return "Tutorial";
    case UiTag::PreFailedBanner: return "PreFailedBanner";
    case UiTag::MenuFailed: return "MenuFailed";
    case UiTag::MenuPause: return "MenuPause";
    case UiTag::MenuRetry: return "MenuRetry";
  }
  // Reached only without a matching case: UiTag(99) gives "99". The cast is needed because an enum
  // class does not convert to an integer by itself.
  return std::to_string(std::int32_t(tag));
}

}  // namespace cub
