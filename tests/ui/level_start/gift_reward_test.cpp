// The level start panel's gift box: what each drawn value gives, and that granting it reaches
// the goods and the gain notice.
#include "ui/level_start/gift_reward.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/shop_panels.h"
#include "content/templates_panels.h"
#include "economy/init_script.h"
#include "economy/stored_keys.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/text.h"
#include "platform/storage/settings.h"
#include "support/temp_folder.h"
#include "ui/lang.h"
#include "ui/notice/ui_notice.h"
#include "ui/ui_manager.h"

namespace {

using cub::BoostType;
using cub::GiftReward;
using cub::InitScript;

// One drawn value with the gift it must give and the key of the notice's message. In a gems row
// the boost is only a filler.
struct Row {
  int drawn;
  GiftReward gift;
  const char* message;
};

// Every edge of the table, each with what the notice says.
const Row kRows[] = {
    {0, {false, BoostType::ColorBallBoost, 1}, "You got Rainbow bubble"},
    {19, {false, BoostType::ColorBallBoost, 1}, "You got Rainbow bubble"},
    {20, {false, BoostType::AimBoost, 1}, "You got Super-aim"},
    {39, {false, BoostType::AimBoost, 1}, "You got Super-aim"},
    {40, {false, BoostType::ExtraSwitchBallsBoost, 1}, "You got Broader-vision"},
    {59, {false, BoostType::ExtraSwitchBallsBoost, 1}, "You got Broader-vision"},
    {60, {false, BoostType::AimBoost, 2}, "You got Super-aim"},
    {69, {false, BoostType::AimBoost, 2}, "You got Super-aim"},
    {70, {false, BoostType::ExtraSwitchBallsBoost, 2}, "You got Broader-vision"},
    {79, {false, BoostType::ExtraSwitchBallsBoost, 2}, "You got Broader-vision"},
    {80, {false, BoostType::ColorBallBoost, 2}, "You got Rainbow bubble"},
    {89, {false, BoostType::ColorBallBoost, 2}, "You got Rainbow bubble"},
    {90, {true, BoostType{}, 10}, "You got Gems!"},
    {99, {true, BoostType{}, 10}, "You got Gems!"},
};

// Each band appears with its first and last value, so a shifted limit fails: 19 still gives a
// rainbow bubble while 20 gives one super-aim. The bands from 60 to 89 give two of a boost, and
// those from 90 give ten gems.
TEST(GiftBox, TheDrawnValuePicksTheReward) {
  for (const Row& r : kRows) EXPECT_EQ(cub::GiftFor(r.drawn), r.gift) << "drawn " << r.drawn;
}

class GiftGrant : public ::testing::Test {
 protected:
  // Settings are written to a file in this test's own folder. The panel templates are registered
  // before any grant, since granting opens the notice panel through the manager.
  void SetUp() override {
    eng::ProcessState::ResetAll();
    eng::Settings::Open(folder.path() / "settings.json");
    cub::RegisterPanelTemplates();
    cub::RegisterShopPanels();
    cub::UiManager::Install(world);
    init = &world.CreateObject("InitScript").AddComponent<InitScript>();
  }
  // Runs before the members are destroyed, so the manager is reset while its world still exists.
  void TearDown() override {
    cub::UiManager::Reset();
    eng::Settings::Reset();
  }
  std::string NoticeText(const char* path) const {
    const eng::Object* notice = cub::UiManager::Instance().GetUi(cub::UiTag::Notice);
    const eng::Transform* t = notice ? notice->transform().Find(path) : nullptr;
    const eng::Text* text = t ? t->object().GetComponent<eng::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // Declared before the world and so destroyed after it: the folder outlasts everything in the
  // world.
  test::TempFolder folder;
  eng::World world;
  InitScript* init = nullptr;
};

// All rows share one world and the goods pile up, so each row compares with amounts read just
// before its own grant.
TEST_F(GiftGrant, EachRewardReachesTheGoodsAndTheNoticeSaysWhat) {
  for (const Row& r : kRows) {
    const int gems = InitScript::Gems;
    // A gems row has no meaningful boost, so no stock is read for it.
    const int stock = r.gift.gems ? 0 : InitScript::BoostTypeSwitch(r.gift.boost);
    // The gift comes from the drawn value rather than from the row, so picking and granting are
    // tested as one chain.
    cub::GrantGift(cub::GiftFor(r.drawn));
    if (r.gift.gems) {
      EXPECT_EQ(InitScript::Gems, gems + 10) << "drawn " << r.drawn;
      EXPECT_EQ(cub::keys::Gems.Get(), InitScript::Gems) << "gems are stored at once";
    } else {
      EXPECT_EQ(InitScript::Gems, gems) << "drawn " << r.drawn;
      EXPECT_EQ(InitScript::BoostTypeSwitch(r.gift.boost), stock + r.gift.count) << "drawn " << r.drawn;
    }
    const eng::Object* notice = cub::UiManager::Instance().GetUi(cub::UiTag::Notice);
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeInHierarchy());
    ASSERT_NE(notice->GetComponent<cub::UiNotice>(), nullptr);
    EXPECT_EQ(notice->GetComponent<cub::UiNotice>()->shownKey(), r.message) << "drawn " << r.drawn;
    // shownKey is the untranslated key, while the widget holds its translation, so the expected
    // text goes through Tr as well.
    EXPECT_EQ(NoticeText("Window/message"), cub::Tr(r.message)) << "drawn " << r.drawn;
    EXPECT_EQ(NoticeText("Window/amount"), "x" + std::to_string(r.gift.count)) << "drawn " << r.drawn;
    // Closed after each row, so that an active notice in the next row must come from that row's
    // grant.
    cub::UiManager::Instance().CloseUi(cub::UiTag::Notice);
  }
}

}  // namespace
