/*
 * Switches the scene's text objects on and, for the timed ones, lets a trigger clock switch them
 * off again. OutOfMove and ComboText both end in DisplayFloatTextWithoutSound, which holds the
 * sequence of show, wait, hide and callback. The banner methods only activate their object and
 * start no clock.
 */
#include "ui/float_text.h"

#include "flow/clocks/clock_manager.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "presentation/sound_base.h"

namespace cub {

namespace {
const eng::ResetOnNewProcess kReset{"UiFloatText", [] { UiFloatText::Reset(); }};
constexpr int kGood = 3, kGreat = 7, kAmazing = 10;
}  // namespace

eng::Ref<UiFloatText> UiFloatText::instance_;

void UiFloatText::Awake() { instance_ = ref<UiFloatText>(); }

void UiFloatText::PreWinBanner() {
  if (auto* o = youWinBanner.get()) o->SetActive(true);
}

void UiFloatText::PrePlayBanner() {
  if (auto* o = readyGoBanner.get()) o->SetActive(true);
}

void UiFloatText::Pre10MovesLeftBanner() {
  if (auto* o = pre10MovesLeftBanner.get()) o->SetActive(true);
}

void UiFloatText::OutOfMove(Callback endCall) {
  if (auto* s = SoundBase::Instance()) s->PlaySound(s->OutOfMoves);
  DisplayFloatTextWithoutSound(outOfMove.get(), kOutOfMoveSeconds, std::move(endCall));
}

void UiFloatText::DisplayFloatTextWithoutSound(eng::Object* obj, float time, Callback endCall) {
  // The clock keeps a Ref, not the raw pointer, so an object destroyed during the wait is skipped
  // while endCall still runs. A null obj starts the clock too, so a caller waiting on endCall is
  // not left hanging.
  eng::Ref<eng::Object> shown = obj ? obj->ref() : eng::Ref<eng::Object>();
  if (obj) obj->SetActive(true);
  ClockManager::Instance().CreateTriggerClock(time, [shown, endCall] {
    if (auto* o = shown.get()) o->SetActive(false);
    if (endCall) endCall();
  }, ClockTarget(*this));
}

void UiFloatText::DisplayFloatText(eng::Object* obj) { DisplayFloatTextWithoutSound(obj, kFloatTextSeconds, {}); }

eng::Object* UiFloatText::ComboWord(int combo) const {
  // Tested from the highest threshold down: 8 fails 10, passes 7 and gives great.
  if (combo >= kAmazing) return amazing.get();
  if (combo >= kGreat) return great.get();
  if (combo >= kGood) return good.get();
  return nullptr;
}

void UiFloatText::ComboText(int combo, eng::Vec2 position) {
  eng::Object* word = ComboWord(combo);
  if (!word) return;
  // One praise word at a time: a new one takes the place of any still showing.
  for (eng::Object* other : {good.get(), great.get(), amazing.get()})
    if (other && other != word) other->SetActive(false);
  DisplayFloatText(word);
  eng::Vec3 p = word->transform().position();
  word->transform().SetPosition({position.x, position.y, p.z});
}

}  // namespace cub
