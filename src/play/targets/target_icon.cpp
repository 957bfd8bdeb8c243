/*
 * Shows the level's target as a picture and, where a counter is set, as text. The picture is
 * chosen when the field builder raises CreateOver, while the text is rebuilt from LevelData in
 * every Update.
 */
#include "play/targets/target_icon.h"

#include <fmt/format.h>

#include "field/creator_ball.h"
#include "field/level_data.h"
#include "platform/core/object.h"
#include "platform/render/image.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"

namespace cub {

void TargetIcon::Awake() {
  auto self = ref<TargetIcon>();
  // The callback holds a reference and tests it, so an event raised after the icon is gone does
  // nothing.
  creatorBall::CreateOver.Subscribe(self, [self] {
    if (auto* t = self.get()) t->GetTarget();
  });
}

void TargetIcon::GetTarget() {
  switch (LevelData::GetTarget()) {
    case TargetType::Top: SetIcon(0); break;
    case TargetType::Round: SetIcon(1); break;
    case TargetType::RescuePets: SetIcon(2); break;
  }
}

void TargetIcon::SetIcon(int num) {
  if (num < 0 || num >= int(targets.size())) return;
  const auto& picture = targets[std::size_t(num)];
  // The icon may be a canvas image or a world sprite; whichever component is present gets the
  // picture.
  if (auto* image = object().GetComponent<eng::Image>()) image->sprite = picture;
  if (auto* sr = object().GetComponent<eng::SpriteRenderer>()) sr->sprite = picture;
}

std::string TargetIcon::CounterText() {
  if (!LevelData::IsTargetCubs()) return {};
  return fmt::format("{}/{}", LevelData::GetTargetCount(), LevelData::GetTotalTargetCount());
}

void TargetIcon::Update() {
  if (auto* t = counter.get()) t->text = CounterText();
}

}  // namespace cub
