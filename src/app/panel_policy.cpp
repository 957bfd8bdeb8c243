#include "app/panel_policy.h"

namespace cub {

std::vector<PanelMove> PanelPolicy(const PanelPolicyInput& in) {
  const bool buy = in.buyMoves && in.gems >= in.failedCost;
  return {
      {std::nullopt, "AdClose", 0.2f},
      {UiTag::NoticeLittle, "OK"},
      {UiTag::Notice, "OK"},
      {UiTag::Tutorial, "Click"},
      {UiTag::PreFailedBanner, buy ? "BuyMoves" : "Close", 1.0f},
      {UiTag::MenuFailed, "Continue", 1.0f},
      {UiTag::MenuWin, "Next", 2.0f},
      {UiTag::MenuRetry, "Quit"},
      {UiTag::MenuPause, "Continue"},
      {UiTag::MenuLifeShop, "Close"},
      {UiTag::BoostShop, "Close"},
      {UiTag::LuckPlate, "Close"},
      {UiTag::Setting, "Close"},
      {UiTag::PlayMenu, "Play", 0.5f},
  };
}

}  // namespace cub
