#pragma once
// The continue offer (tag PreFailedBanner), shown when a level has run out of moves: extra
// moves (the goods settings' ExtraFailedMoves) for FailedCost gems, or for a rewarded video.
// With too few gems, or no video to show, a small notice says so and the offer stays open; a
// video closed before its end grants nothing. Closing the offer declines it: the failure panel
// opens and the level is lost (GameOver).
#include <functional>

#include "platform/core/ref.h"
#include "ui/ui_base.h"

namespace eng {
class Text;
}

namespace cub {

/// The offer's text, "+{0} Moves" with the extra moves.
inline constexpr const char* kExtraMoves = "+{0} Moves";

class UiFailedBanner : public UiBase {
 public:
  /// Adds moves to the level being played (the level's flow gives it).
  using AddMoves = std::function<void(int moves)>;
  static constexpr const char* kVideoKey = "LoseContinue";

  eng::Ref<eng::Text> price;   // the gem price on the buy button
  eng::Ref<eng::Text> offer;   // "+5 Moves"
  AddMoves addMoves;

  /// Opens the offer (the "OutOfMoves" event). Null when the panel cannot be made.
  static UiFailedBanner* OpenUi(AddMoves addMoves);

  /// "BuyMoves": FailedCost gems for the moves, or the not-enough-gems notice.
  void BuyMoves();
  /// "FreeMoves": a rewarded video for the moves, or the no-video notice.
  void FreeMoves();
  /// The moves are added, play goes on (WaitAfterClose), the offer closes.
  void ContinueGame();
  /// Declining: the offer closes, the failure panel opens, GameOver.
  void UiClose() override;

  void OnEnable() override;

 private:
  bool answered_ = false;  // continued or declined: later taps and a late reward do nothing
};

}  // namespace cub
