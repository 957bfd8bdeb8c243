#pragma once
// The small refusal notice: not enough gems, no video ready, nothing left for today. It opens in
// front of every other panel, without the opening swish (a refusal is quiet), and closes on its
// OK or close button.
//
//   if (UiNoticeLittle* notice = UiNoticeLittle::OpenUi()) notice->NoticeNoCoin();
#include <string>
#include <string_view>

#include "platform/core/ref.h"
#include "ui/ui_panel.h"

namespace eng {
class Text;
}

namespace cub {

class UiNoticeLittle : public UiPanel {
 public:
  UiNoticeLittle() { tag = UiTag::NoticeLittle; }

  // The messages (language-table keys) and their sizes in canvas units: one short line large,
  // the two-line messages smaller, in about the proportions 192 : 148 : 157.
  static constexpr std::string_view kNoCoin = "Not Enough Coin";
  static constexpr std::string_view kNoVideo = "The Video is loading\nplease try again later!";
  static constexpr std::string_view kTomorrow = "Times have been run out.\nWelcome back tomorrow";
  static constexpr int kNoCoinSize = 34;
  static constexpr int kNoVideoSize = 24;
  static constexpr int kTomorrowSize = 25;

  /// The ribbon's text.
  eng::Ref<eng::Text> title;
  /// The message under it.
  eng::Ref<eng::Text> message;

  /// Opens the notice in front of the other panels; null when the panel cannot be made.
  static UiNoticeLittle* OpenUi();

  void NoticeNoCoin();
  void NoticeNoVideo();
  void NoticeTomorrow();

  /// The key of the message shown last (empty before any).
  const std::string& shownKey() const { return shownKey_; }

  void SoundInOpen() override {}

 private:
  void Show(std::string_view key, int fontSize);
  std::string shownKey_;
};

}  // namespace cub
