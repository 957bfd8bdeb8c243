/*
 * Picks the content entry for a level, fills the card with it and runs the pop-in and shrink-out.
 * ShowFor arms two ways out, a shot subscription and a delayed call, and both lead to Hide. The
 * callbacks hold a Ref and test it, so one that fires after the card is gone does nothing.
 */
#include "flow/game/tutorial_card.h"

#include <array>
#include <utility>

#include "field/ball.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/render/image.h"
#include "platform/render/picture.h"
#include "platform/render/text.h"
#include "ui/lang.h"

namespace cub {
namespace {
// Levels after 8 that bring in a kind, with their entries.
constexpr std::array<std::pair<int, int>, 5> kLaterEntries{{{11, 8}, {15, 9}, {17, 10}, {26, 11}, {41, 12}}};
constexpr eng::Vec3 kSmall{0.2f, 0.2f, 1};
}  // namespace

int TutorialCard::EntryFor(int level) {
  // Level 5 gives entry 4; level 15 is found in the table and gives 9; level 12 matches neither
  // and gives -1.
  if (level >= 1 && level <= 8) return level - 1;
  for (auto [at, entry] : kLaterEntries)
    if (level == at) return entry;
  return -1;
}

void TutorialCard::ShowFor(int level) {
  const int entry = EntryFor(level);
  if (entry < 0) return;
  if (std::size_t(entry) >= labels.size()) {
    eng::Log::Warning("TutorialCard: no card {} for level {} in the content", entry, level);
    return;
  }
  if (auto* t = label.get()) t->text = Tr(labels[std::size_t(entry)]);
  // A missing picture, unlike a missing label, does not stop the card: the text still shows and
  // the sprite stays as it was.
  if (auto* img = picture.get(); img && std::size_t(entry) < pictures.size())
    if (auto* lib = eng::PictureLibrary::Of(world()); lib && lib->Contains(pictures[std::size_t(entry)]))
      img->sprite = lib->Find(pictures[std::size_t(entry)]);
  shown_ = entry;
  // Silent: the ready-go banner's swish has just played, and play is on.
  object().SetActive(true);
  // A shrink still running from Hide would end by deactivating the card, so it is dropped before
  // the pop starts.
  eng::tween::Kill(object());
  object().transform().SetLocalScale(kSmall);
  eng::tween::Scale(object(), {1, 1, 1}, kPopSeconds).SetEase(eng::Ease::OutBack);
  auto self = ref<TutorialCard>();
  // The first shot takes the card away; so does the time.
  shotId_ = Ball::OnThrew.Subscribe(self, [self] {
    if (auto* c = self.get()) c->Hide();
  });
  eng::tween::DelayedCall(object(), kShowSeconds, [self] {
    if (auto* c = self.get()) c->Hide();
  });
}

void TutorialCard::Hide() {
  if (shown_ < 0 || !object().activeSelf()) return;
  Ball::OnThrew.Unsubscribe(shotId_);
  shotId_ = 0;
  // This has to come before the shrink is created, or it would drop that one too.
  eng::tween::Kill(object());
  auto self = ref<TutorialCard>();
  eng::tween::Scale(object(), kSmall, kPopSeconds).SetEase(eng::Ease::InBack).OnComplete([self] {
    if (auto* c = self.get()) c->object().SetActive(false);
  });
}

void TutorialCard::OnDisable() {
  if (shotId_) Ball::OnThrew.Unsubscribe(shotId_);
  shotId_ = 0;
}

}  // namespace cub
