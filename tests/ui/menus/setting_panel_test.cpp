// The map's settings panel as a player uses it: the switches fan out of the map's settings
// button and fold back into it on close (the panel stays recorded for the next open), and each
// switch flips its mark and the stored setting, which the next opening shows again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "economy/stored_keys.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "ui/menus/ui_setting.h"
#include "ui/notice/panel_fixture.h"
#include "ui/ui_manager.h"

namespace cub {
namespace {

class SettingPanel : public test::MapPanels {
 protected:
  // Opens the panel by the map's button and lets the switches arrive.
  UiSetting* Open() {
    Press(world().Find("MapMain"), "Settings");
    Frames(30);
    eng::Object* panel = Showing(UiTag::Setting);
    return panel ? panel->GetComponent<UiSetting>() : nullptr;
  }
};

TEST_F(SettingPanel, TheSwitchesFanOutOfTheMapButtonAndFoldBackIntoIt) {
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    UiSetting* s = Open();
    ASSERT_NE(s, nullptr);
    eng::Object* close = s->closeSetting.get();
    eng::Object* sound = s->soundOn.get();
    eng::Object* music = s->musicOn.get();
    ASSERT_TRUE(close && sound && music);
    ASSERT_GT(s->spacing, 0);

    // The map's button is at the left edge: the row goes to the right, 1 and 2 spacings away.
    const eng::Vec3 c = close->transform().localPosition();
    EXPECT_NEAR(sound->transform().localPosition().x, c.x + s->spacing, 0.01f);
    EXPECT_NEAR(music->transform().localPosition().x, c.x + 2 * s->spacing, 0.01f);
    EXPECT_NEAR(sound->transform().localPosition().y, c.y, 0.01f);
    EXPECT_NEAR(music->transform().localPosition().y, c.y, 0.01f);

    audio().Clear();
    Press(&s->object(), "closeSetting");
    Press(&s->object(), "closeSetting");  // a second tap while it folds
    Frames(30);
    EXPECT_FALSE(s->object().activeSelf());
    EXPECT_EQ(UiManager::Instance().GetUi(UiTag::Setting), &s->object()) << "kept for the next open";
    EXPECT_EQ(sound->transform().localPosition(), c) << "folded into the close button";
    EXPECT_EQ(music->transform().localPosition(), c);
    EXPECT_EQ(audio().CountOf("click"), 1u) << "the second tap is ignored";
  }
}

TEST_F(SettingPanel, EachSwitchFlipsItsMarkAndTheStoredSettingAndTheNextOpeningShowsIt) {
  const struct {
    const char* button;
    eng::Ref<eng::Object> UiSetting::*mark;
    std::function<float()> stored;
  } cases[] = {
      {"soundOn", &UiSetting::soundOff, [] { return float(keys::Sound.Get()); }},
      {"musicOn", &UiSetting::musicOff, [] { return keys::Music.Get(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    UiSetting* s = Open();
    ASSERT_NE(s, nullptr);
    eng::Object* mark = (s->*c.mark).get();
    ASSERT_NE(mark, nullptr);
    const bool offAtFirst = mark->activeSelf();
    EXPECT_EQ(c.stored(), offAtFirst ? 0 : 1) << "the mark shows the stored setting";

    for (bool off : {!offAtFirst, offAtFirst}) {
      Press(&s->object(), c.button);
      EXPECT_EQ(mark->activeSelf(), off);
      EXPECT_EQ(c.stored(), off ? 0 : 1);
      Press(&s->object(), "closeSetting");
      Frames(30);
      mark->SetActive(!off);  // the opening, not the last tap, sets the mark
      s = Open();
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(mark->activeSelf(), off) << "the reopened panel shows the stored setting";
    }
    Press(&s->object(), "closeSetting");
    Frames(30);
  }
}

}  // namespace
}  // namespace cub
