#pragma once
// The in-level text layer: the praise words of destruction runs, the out-of-moves text and the
// three banners the level flow switches on. One per game scene, reached through Instance().
#include <functional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace eng {
class Object;
}

namespace cub {

class UiFloatText : public eng::Component {
 public:
  using Callback = std::function<void()>;

  /// Seconds a praise word stays.
  static constexpr float kFloatTextSeconds = 2.f;
  /// Seconds the out-of-moves text stays.
  static constexpr float kOutOfMoveSeconds = 1.5f;

  /// The text layer of the current scene, or null.
  static UiFloatText* Instance() { return instance_.get(); }

  // Scene objects.
  eng::Ref<eng::Object> outOfMove, amazing, great, good;
  eng::Ref<eng::Object> youWinBanner, readyGoBanner, pre10MovesLeftBanner;

  /// Becomes Instance.
  void Awake() override;

  /// Show the win, ready-go and ten-moves banners (each hides itself when its animation ends).
  void PreWinBanner();
  void PrePlayBanner();
  void Pre10MovesLeftBanner();
  /// Plays the OutOfMoves clip and shows the out-of-moves text for 1.5 s, then runs endCall.
  void OutOfMove(Callback endCall);
  /// Shows obj; `time` seconds later (a trigger clock) hides it, then runs endCall if given.
  void DisplayFloatTextWithoutSound(eng::Object* obj, float time, Callback endCall);
  /// Shows obj for 2 s.
  void DisplayFloatText(eng::Object* obj);
  /// The praise word for a run of `combo` bubbles at a world position: nothing below 3, good
  /// (3-6), great (7-9), amazing (10 and more). A word still showing gives way to the new one.
  void ComboText(int combo, eng::Vec2 position);
  /// The praise word ComboText picks for a count, or null.
  eng::Object* ComboWord(int combo) const;

  /// Forgets the instance (tests).
  static void Reset() { instance_.reset(); }

 private:
  static eng::Ref<UiFloatText> instance_;
};

}  // namespace cub
