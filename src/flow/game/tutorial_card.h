#pragma once
// The in-level tutorial card: on the levels that bring in a new kind of bubble it shows what
// the kind does (a picture and a line of text) when play starts, and goes away with the first
// shot (or after kShowSeconds). It never holds play and takes no taps, so shots aimed under
// it go through. The entries are content (Data/TutorialCards.json): levels 1 to 8 show entries
// 0 to 7, level 11 entry 8, 15 entry 9, 17 entry 10, 26 entry 11, 41 entry 12; other levels
// show none.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"

namespace eng {
class Image;
class Object;
class Text;
}  // namespace eng

namespace cub {

class TutorialCard : public eng::Component {
 public:
  static constexpr float kShowSeconds = 8;  // the card goes by itself after this long
  static constexpr float kPopSeconds = 0.3f;

  eng::Ref<eng::Text> label;      // scene: the card's text
  eng::Ref<eng::Image> picture;   // scene: the card's picture
  std::vector<std::string> labels;    // content: one text key per entry
  std::vector<std::string> pictures;  // content: one picture name per entry

  /// The entry a level shows, or -1 for none.
  static int EntryFor(int level);

  /// Shows the level's entry (nothing for a level without one, or an entry the content lacks).
  void ShowFor(int level);
  /// Shrinks the card away (nothing when hidden).
  void Hide();
  /// The entry shown, or -1.
  int shownEntry() const { return shown_; }

  void OnDisable() override;

 private:
  int shown_ = -1;
  eng::Event<>::Id shotId_ = 0;
};

}  // namespace cub
