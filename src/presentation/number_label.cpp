/*
 * Polls source each frame and rewrites the text when the number differs; a new format alone shows
 * only with the next new number.
 */
#include "presentation/number_label.h"

#include "platform/core/object.h"
#include "platform/render/text.h"

namespace cub {

void NumberLabel::Awake() {
  if (!label)
    if (auto* t = object().GetComponent<eng::Text>()) label = t->ref<eng::Text>();
}

void NumberLabel::LateUpdate() {
  eng::Text* t = label.get();
  if (!t || !source) return;
  const int n = source();
  // Without shown_, a first number of 0 would equal the initial last_ and never be written.
  if (shown_ && n == last_) return;
  shown_ = true;
  last_ = n;
  t->text = format ? format(n) : std::to_string(n);
}

}  // namespace cub
