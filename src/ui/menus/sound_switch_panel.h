#pragma once
// What the pause panel and the map's settings panel share: the sound and music switches and the
// row of round buttons that fans out of the close button and folds back into it.
//
// The switches: SoundOff() turns the sound effects on when its "off" mark shows and off when it
// does not; the mark flips, the stored "Sound" becomes 1 or 0 (flushed at once), the sound
// player's volume follows and the mixer parameter "soundVolume" becomes 1 or -80 dB. MusicOff()
// does the same for the music: the source on the object named "Music" and the stored "Music"
// (1.0 or 0.0). SoundInit()/MusicInit() show the marks for the stored values.
//
// The row: Place() puts the close button at a point of the panel (the opening button's middle),
// starts every button of the row there and moves the n-th (from 1) to n x spacing beside it in
// kFanSeconds; the row goes to the right unless that leaves the panel, then to the left.
// FoldThen() moves them back and runs its continuation when the last one arrives. Both run on
// unscaled time (play may be frozen).
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "ui/ui_base.h"

namespace eng {
class Object;
}

namespace cub {

class SoundSwitchPanel : public UiBase {
 public:
  static constexpr float kFanSeconds = 0.2f;
  static constexpr float kSoundOnDecibels = 1;
  static constexpr float kSoundOffDecibels = -80;

  /// "Off" marks over the sound and music buttons.
  eng::Ref<eng::Object> soundOff;
  eng::Ref<eng::Object> musicOff;

  void SoundOff();
  void MusicOff();
  void SoundInit();
  void MusicInit();

  /// Applies a stored "Sound" value: the sound player's volume 1 (any non-zero value) or 0, and
  /// the mixer parameter. The one place for it: the switches, the economy when a scene comes up
  /// and the level controller at level start all call it.
  static void ApplySound(eng::World& w, int sound);
  /// Applies a stored "Music" value to the source of the object named "Music", if there is one
  /// (the switches and the economy when a scene comes up).
  static void ApplyMusic(eng::World& w, float music);

 protected:
  /// Each panel's own widgets: its close button, the row in fan order (missing buttons left out)
  /// and the distance between the row's buttons.
  virtual eng::Object* CloseWidget() const = 0;
  virtual std::vector<eng::Object*> Row() const = 0;
  virtual float RowSpacing() const = 0;

  /// Remembers the close button's place in the template (where it sits when opened without a
  /// parent).
  void Awake() override;
  /// Puts the close button at `parent`'s middle (the template's place when null), fans the row
  /// out from there and shows the marks for the stored settings.
  void Place(eng::Object* parent);
  /// Base close sounds, then the row folds back into the close button and `then` runs when it
  /// has arrived; ignored while a fold runs.
  void FoldThen(std::function<void()> then);

  /// True from FoldThen() until the panel ends the fold (or is placed again).
  bool folding_ = false;

 private:
  void FanOut(eng::Object& close, eng::Vec3 at, const std::vector<eng::Object*>& row, float spacing);
  /// A point of another canvas's widget (its middle) in this panel's space, for FanOut.
  eng::Vec3 PanelPointOf(const eng::Object& widget) const;
  /// Where the close button sits and the row folds to.
  eng::Vec3 closePoint_{};
  eng::Vec3 templateClose_{};
};

}  // namespace cub
