#pragma once
// A text that shows a number read from the game every frame (the score, the level), written
// again only when the number changes. The format turns the number into the text, so that a
// translated "Level {0}" is a change of format only.
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace eng {
class Text;
}

namespace cub {

class NumberLabel : public eng::Component {
 public:
  /// Where the number comes from; nothing is shown while it is empty.
  std::function<int()> source;
  /// Number to text; the plain decimal number when empty.
  std::function<std::string(int)> format;
  /// The text to write; the object's own Text when not set.
  eng::Ref<eng::Text> label;

  void Awake() override;
  void LateUpdate() override;

 private:
  bool shown_ = false;
  int last_ = 0;
};

}  // namespace cub
