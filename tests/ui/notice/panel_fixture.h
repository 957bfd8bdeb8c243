#pragma once
// The map scene as a player meets it, for the panel tests: a fresh process with its own settings
// file, the generated pictures and sounds, a recording audio backend, the panel manager, fixed
// 1/60 s frames. Buttons are pressed by name among the open panels, as a tap would.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <memory>
#include <string_view>

#include "platform/core/world.h"
#include "platform/device/language.h"
#include "platform/headless/headless_driver.h"
#include "platform/headless/recording_audio_backend.h"
#include "ui/ui_tag.h"

namespace eng {
class Button;
class Object;
}  // namespace eng

namespace cub::test {

class MapPanels : public ::testing::Test {
 protected:
  /// The map in English; a test class may pass another language.
  explicit MapPanels(eng::SystemLanguage language = eng::SystemLanguage::English);
  ~MapPanels() override;

  eng::World& world() { return *world_; }
  eng::RecordingAudioBackend& audio() { return *audio_; }
  void Frames(int n);
  /// Runs frames until pred holds (checked before each); false after maxFrames.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 60 * 30);
  /// The ad facade over the stand-in SDK in this mode ("fill", "early-close", ...), as
  /// `--ads MODE` sets it up; without it no video is ever ready.
  void StartStandInAds(const std::string& mode);
  /// The panel of the tag when it shows, else null.
  eng::Object* Showing(UiTag tag);
  /// The active, interactable button of that name below the panel (null when none).
  eng::Button* ButtonIn(eng::Object& panel, std::string_view name);
  /// Clicks the named button of the panel; fails the test when it is not there.
  void Press(eng::Object* panel, std::string_view name);
  /// The text of the widget at a path below the panel ("" when missing).
  std::string TextAt(eng::Object* panel, std::string_view path);

 private:
  eng::SystemLanguage Language() const { return language_; }
  eng::SystemLanguage language_;
  std::filesystem::path dir_;
  std::unique_ptr<eng::World> world_;
  std::unique_ptr<eng::HeadlessDriver> driver_;
  eng::RecordingAudioBackend* audio_ = nullptr;
  bool ads_ = false;
};

}  // namespace cub::test
