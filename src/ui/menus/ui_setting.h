#pragma once
// The map's settings panel (tag Setting): its close button sits where the map's settings button
// is, and the sound and music switches fan out of it. Closing folds them back and hides the
// panel's object (the panel manager keeps it for the next open).
//
//   UiSetting::OpenUi(settingsButton);   // the template's place when null
#include <vector>

#include "platform/core/ref.h"
#include "ui/menus/sound_switch_panel.h"

namespace eng {
class Object;
}

namespace cub {

class UiSetting : public SoundSwitchPanel {
 public:
  /// Distance between the switches, canvas units (the template sets it).
  float spacing = 0;
  eng::Ref<eng::Object> closeSetting;
  eng::Ref<eng::Object> soundOn, musicOn;

  static UiSetting* OpenUi(eng::Object* parent);

  /// The close button: base close sounds, fold, then the panel's object is deactivated.
  void CloseAnimation();
  void UiClose() override { CloseAnimation(); }

  void OnEnable() override;

 protected:
  eng::Object* CloseWidget() const override { return closeSetting.get(); }
  std::vector<eng::Object*> Row() const override;
  float RowSpacing() const override { return spacing; }
};

}  // namespace cub
