#include "app/panel_policy.h"

namespace cub {

std::vector<PanelMove> PanelPolicy(const PanelPolicyInput& in) {
  const bool buy = in.buyMoves && in.gems >= in.failedCost;
  const std::string_view offer = in.askVideoForMoves ? "FreeMoves" : buy ? "BuyMoves" : "Close";
  std::vector<PanelMove> moves{
      {std::nullopt, "AdClose", 0.2f},
      {UiTag::NoticeLittle, "OK"},
      {UiTag::Notice, "OK"},
      {UiTag::Tutorial, "Click"},
      {UiTag::PreFailedBanner, offer, 1.0f},
      {UiTag::MenuFailed, "Continue", 1.0f},
      {UiTag::MenuWin, "Next", 2.0f},
      {UiTag::MenuRetry, "Quit"},
      {UiTag::MenuPause, "Continue"},
      {UiTag::MenuLifeShop, "Close"},
      {UiTag::BoostShop, "Close"},
      {UiTag::LuckPlate, "Close"},
      {UiTag::Setting, "Close"},
  };
  // A gift box already opened is not there to tap: the row is passed over for "Play".
  if (in.askVideoForGift) moves.push_back({UiTag::PlayMenu, "gift", 0.5f});
  if (!in.waitForGift) moves.push_back({UiTag::PlayMenu, "Play", 0.5f});
  return moves;
}

}  // namespace cub
