// The life shop, the boost shop, the luck wheel and the map's buttons on the map, pressed as a
// player presses them: too few gems are refused with the notice and nothing is spent; a purchase
// at exactly the price goes through; without a video the no-video notice shows and nothing is
// counted; a watched video (the stand-in SDK in fill mode) grants, shows its notice and stores the
// goods at once; a video closed early grants nothing; the wheel's daily spins end and come back
// the next calendar day.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/check_time.h"
#include "economy/date_text.h"
#include "economy/goods_settings.h"
#include "economy/init_script.h"
#include "economy/reward_lib_wheel.h"
#include "economy/stored_keys.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/text.h"
#include "ui/notice/panel_fixture.h"
#include "ui/notice/ui_notice.h"
#include "ui/notice/ui_notice_little.h"
#include "ui/shops/boost_shop.h"
#include "ui/shops/shop_prices.h"
#include "ui/shops/ui_life_shop.h"
#include "ui/shops/ui_luck_plate.h"
#include "ui/ui_manager.h"

namespace cub {
namespace {

constexpr int kVideoFrames = 60 * 12;  // the stand-in's load, six-second video and close, with room
constexpr int kLoadFrames = 90;        // the stand-in loads its next video in a second

class Shops : public test::MapPanels {
 public:
  Shops() {
    LocalClock::SetForTests([this] { return now; });
    goods = InitScript::Instance();  // the map's goods keeper: first launch, 5 lives, 20 gems
  }
  ~Shops() override { LocalClock::SetForTests(nullptr); }

  // The refusal notice's message when it shows, else "".
  std::string Refusal() {
    eng::Object* n = Showing(UiTag::NoticeLittle);
    return n ? n->GetComponent<UiNoticeLittle>()->shownKey() : std::string();
  }
  std::string Gain() {
    eng::Object* n = Showing(UiTag::Notice);
    return n ? n->GetComponent<UiNotice>()->shownKey() : std::string();
  }
  eng::Object* MapMain() { return world().Find("MapMain"); }
  void CloseNotices() {
    if (eng::Object* n = Showing(UiTag::NoticeLittle)) Press(n, "OK");
    if (eng::Object* n = Showing(UiTag::Notice)) Press(n, "OK");
    Frames(30);
  }
  void CloseShops() {
    for (UiTag tag : {UiTag::MenuLifeShop, UiTag::BoostShop, UiTag::LuckPlate}) UiManager::Instance().CloseUi(tag);
  }

  // Opens the boost shop for a kind; `bought` counts the callback's calls, which spend the price
  // and add the boost as a level's boost button does.
  BoostShop* OpenBoostShop(BoostType type) {
    BoostShop* shop = BoostShop::OpenUi();
    if (!shop) return nullptr;
    shop->SetBoost(type, [this, type](int price) {
      ++bought;
      paid = price;
      InitScript::Instance()->SpendGems(price);
      InitScript::ChangeItemCount(type, 1);
    });
    Frames(30);
    return shop;
  }

  LocalDateTime now{2026, 12, 24, 10, 0, 0};
  InitScript* goods = nullptr;
  int bought = 0;
  int paid = -1;
};

TEST_F(Shops, APurchaseWithTooFewGemsIsRefusedWithTheNoticeAndSpendsNothing) {
  ASSERT_NE(goods, nullptr);
  const struct {
    const char* name;
    std::function<eng::Object*()> open;
    const char* button;
    int price;
  } cases[] = {
      {"life shop", [] { return &UiLifeShop::OpenUi()->object(); }, "Refill", GoodsSettings::Get().CostIfRefill},
      {"rainbow", [this] { return &OpenBoostShop(BoostType::ColorBallBoost)->object(); }, "Buy",
       ShopPrices::Get().colorBallBoost},
      {"aim", [this] { return &OpenBoostShop(BoostType::AimBoost)->object(); }, "Buy", ShopPrices::Get().aimBoost},
      {"extra", [this] { return &OpenBoostShop(BoostType::ExtraSwitchBallsBoost)->object(); }, "Buy",
       ShopPrices::Get().extraSwitchBallsBoost},
  };
  goods->SpendLife(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    goods->AddGems(c.price - 1 - InitScript::Gems);
    eng::Object* shop = c.open();
    Frames(30);
    Press(shop, c.button);
    Frames(2);
    EXPECT_EQ(Refusal(), UiNoticeLittle::kNoCoin);
    EXPECT_EQ(InitScript::Gems, c.price - 1);
    EXPECT_EQ(InitScript::Lifes, 3);
    EXPECT_EQ(bought, 0);
    EXPECT_TRUE(shop->activeSelf()) << "the shop stays open under the notice";
    CloseNotices();
    CloseShops();
  }
}

TEST_F(Shops, APurchaseAtExactlyThePriceGoesThroughAndCloses) {
  const int refill = GoodsSettings::Get().CostIfRefill;
  goods->SpendLife(4);
  goods->AddGems(refill - InitScript::Gems);
  UiLifeShop* life = UiLifeShop::OpenUi();
  Frames(30);
  EXPECT_EQ(TextAt(&life->object(), "Window/Refill/PriceRefill"), std::to_string(refill));
  EXPECT_EQ(TextAt(&life->object(), "Window/Heart/Lifes"), "1");
  EXPECT_NE(TextAt(&life->object(), "Window/timer"), "") << "the time to the next life";
  Press(&life->object(), "Refill");
  Frames(30);
  EXPECT_EQ(InitScript::Gems, 0);
  EXPECT_EQ(InitScript::Lifes, InitScript::CapOfLife);
  EXPECT_EQ(keys::Gems.Get(), 0) << "stored at once";
  EXPECT_EQ(keys::Lifes.Get(), InitScript::CapOfLife);
  EXPECT_EQ(Showing(UiTag::MenuLifeShop), nullptr);
  EXPECT_EQ(audio().CountOf("coins"), 1u);

  const int aim = ShopPrices::Get().aimBoost;
  goods->AddGems(aim);
  BoostShop* shop = OpenBoostShop(BoostType::AimBoost);
  EXPECT_EQ(TextAt(&shop->object(), "Window/Buy/price"), std::to_string(aim));
  EXPECT_EQ(TextAt(&shop->object(), "Window/title"), "Super Aim");
  Press(&shop->object(), "Buy");
  Frames(30);
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(paid, aim);
  EXPECT_EQ(InitScript::Gems, 0);
  EXPECT_EQ(InitScript::AimBoost, 1);
  EXPECT_EQ(Showing(UiTag::BoostShop), nullptr);
}

TEST_F(Shops, TheMapsLifeButtonDoesNothingAtFullLives) {
  Press(world().Find("GoodsBar"), "LifeShop");
  Frames(5);
  EXPECT_EQ(Showing(UiTag::MenuLifeShop), nullptr);
  goods->SpendLife(1);
  Press(world().Find("GoodsBar"), "LifeShop");
  Frames(5);
  EXPECT_NE(Showing(UiTag::MenuLifeShop), nullptr);
}

// The four video buttons, each from where a player finds it.
struct VideoCase {
  const char* name;
  std::function<eng::Object*(Shops&)> open;  // the panel with the button (the map's canvas for the map)
  const char* button;
};

std::vector<VideoCase> VideoButtons() {
  return {
      {"life shop",
       [](Shops&) {
         InitScript::Instance()->SpendLife(2);
         return &UiLifeShop::OpenUi()->object();
       },
       "FreeAdLife"},
      {"boost shop", [](Shops& s) { return &s.OpenBoostShop(BoostType::ColorBallBoost)->object(); }, "Free"},
      {"wheel", [](Shops&) { return &UiLuckPlate::OpenUi()->object(); }, "Spin"},
      {"map gems", [](Shops& s) { return s.MapMain(); }, "FreeGems"},
  };
}

// Every goods count and daily counter, to see that nothing moved.
std::string Goods() {
  return std::to_string(InitScript::Lifes) + " lives " + std::to_string(InitScript::Gems) + " gems " +
         std::to_string(InitScript::ColorBallBoost) + "/" + std::to_string(InitScript::AimBoost) + "/" +
         std::to_string(InitScript::ExtraSwitchBallsBoost) + " boosts, spins " +
         std::to_string(CheckTime::One().LuckTable()) + ", gem videos " +
         std::to_string(CheckTime::One().LookGemsVideo());
}

TEST_F(Shops, WithoutAVideoEachVideoButtonShowsTheNoVideoNoticeAndCountsNothing) {
  for (const VideoCase& c : VideoButtons()) {
    SCOPED_TRACE(c.name);
    eng::Object* panel = c.open(*this);
    Frames(30);
    const std::string before = Goods();
    Press(panel, c.button);
    Frames(30);
    EXPECT_EQ(Refusal(), UiNoticeLittle::kNoVideo);
    EXPECT_EQ(Goods(), before);
    CloseNotices();
    CloseShops();
  }
}

class ShopsWithVideos : public Shops {
 protected:
  ShopsWithVideos() { StartStandInAds("fill"); }
};

TEST_F(ShopsWithVideos, AWatchedVideoGrantsShowsItsNoticeAndStoresTheGoods) {
  Frames(kLoadFrames);
  // The life shop: lives refilled, the shop closes.
  VideoCase life = VideoButtons()[0];
  eng::Object* shop = life.open(*this);
  Frames(30);
  Press(shop, life.button);
  ASSERT_TRUE(RunUntil([] { return InitScript::Lifes == InitScript::CapOfLife; }, kVideoFrames));
  EXPECT_EQ(keys::Lifes.Get(), InitScript::CapOfLife);
  Frames(30);
  EXPECT_EQ(Showing(UiTag::MenuLifeShop), nullptr);

  // The boost shop: the boost is free (the price is added, then spent by the button's callback).
  Frames(kLoadFrames);
  const int gems = InitScript::Gems;
  shop = VideoButtons()[1].open(*this);
  Press(shop, "Free");
  ASSERT_TRUE(RunUntil([this] { return bought == 1; }, kVideoFrames));
  EXPECT_EQ(InitScript::Gems, gems);
  EXPECT_EQ(InitScript::ColorBallBoost, 1);
  Frames(30);
  EXPECT_EQ(Showing(UiTag::BoostShop), nullptr);

  // The map's gem video: 10 gems, one of today's five gem videos, the gems notice.
  Frames(kLoadFrames);
  Press(MapMain(), "FreeGems");
  ASSERT_TRUE(RunUntil([gems] { return InitScript::Gems == gems + 10; }, kVideoFrames));
  EXPECT_EQ(keys::Gems.Get(), gems + 10) << "stored at once";
  EXPECT_EQ(CheckTime::One().LookGemsVideo(), 4);
  EXPECT_EQ(Gain(), UiNotice::kGems);
  EXPECT_EQ(TextAt(Showing(UiTag::Notice), "Window/amount"), "x10");
}

TEST_F(ShopsWithVideos, TheWheelTurnsToTheDrawnSliceAndGrantsItsPrize) {
  Frames(kLoadFrames);
  UiLuckPlate* plate = UiLuckPlate::OpenUi();
  ASSERT_NE(plate, nullptr);
  Frames(30);
  EXPECT_EQ(plate->count.get()->text, "5/5");
  Press(&plate->object(), "Spin");
  ASSERT_TRUE(RunUntil([plate] { return plate->isRotating(); }, kVideoFrames));
  const float angle = plate->lastAngle();
  const Reward prize = LuckWheelTable::Get().PrizeAt(angle);
  const std::string before = Goods();

  Frames(60);  // a second into the turn
  const float midway = plate->plane.get()->transform().localRotation();
  EXPECT_GT(midway, 360) << "turning through its five turns";
  EXPECT_LT(midway, angle + UiLuckPlate::kExtraTurns);
  EXPECT_EQ(ButtonIn(plate->object(), "Spin"), nullptr) << "greyed while it turns";
  plate->VideoClick();  // a tap that reaches it anyway
  Press(&plate->object(), "Close");
  Frames(2);
  EXPECT_TRUE(plate->object().activeSelf()) << "the close button waits for the prize";
  EXPECT_EQ(Goods(), before) << "nothing is granted until the wheel stops";

  ASSERT_TRUE(RunUntil([plate] { return !plate->isRotating(); }, 60 * 4));
  EXPECT_EQ(audio().CountOf("kreakWheel"), 1u) << "the ratchet as it comes to rest";
  EXPECT_FLOAT_EQ(plate->plane.get()->transform().localRotation(), angle + UiLuckPlate::kExtraTurns);
  EXPECT_EQ(CheckTime::One().LuckTable(), 4) << "one spin: the second tap was ignored";
  EXPECT_NE(ButtonIn(plate->object(), "Spin"), nullptr) << "ready for the next spin";
  EXPECT_EQ(plate->count.get()->text, "4/5");
  EXPECT_NE(Gain(), "");
  EXPECT_EQ(TextAt(Showing(UiTag::Notice), "Window/amount"), "x" + std::to_string(prize.count));
  if (prize.kind == RewardKind::Gems) EXPECT_EQ(keys::Gems.Get(), 20 + prize.count);
  else EXPECT_EQ(InitScript::BoostTypeSwitch(prize.boost), prize.count);
}

class ShopsWithEarlyClosedVideos : public Shops {
 protected:
  ShopsWithEarlyClosedVideos() { StartStandInAds("early-close"); }
};

TEST_F(ShopsWithEarlyClosedVideos, AVideoClosedEarlyGrantsNothing) {
  for (const VideoCase& c : VideoButtons()) {
    SCOPED_TRACE(c.name);
    Frames(kLoadFrames);
    eng::Object* panel = c.open(*this);
    Frames(30);
    const std::string before = Goods();
    Press(panel, c.button);
    Frames(kVideoFrames);
    EXPECT_EQ(Refusal(), "") << "a video was there to show";
    EXPECT_EQ(Goods(), before);
    EXPECT_EQ(Gain(), "");
    CloseNotices();
    CloseShops();
  }
}

TEST_F(Shops, TheDailySpinsAndGemVideosEndAndComeBackTheNextDay) {
  Frames(1);
  eng::Object* badge = world().Find("MapMain/Wheel/SpinsBadge");
  ASSERT_NE(badge, nullptr);
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_EQ(TextAt(MapMain(), "Wheel/SpinsBadge/SpinsLeft"), "5");
  CheckTime::One().SetLuckTable(0);
  CheckTime::One().SetLookGemsVideo(0);
  Frames(70);
  EXPECT_FALSE(badge->activeSelf()) << "no badge once the day's spins are used";
  UiLuckPlate* plate = UiLuckPlate::OpenUi();
  Frames(30);
  EXPECT_EQ(plate->count.get()->text, "0/5");
  Press(&plate->object(), "Spin");
  Frames(2);
  EXPECT_EQ(Refusal(), UiNoticeLittle::kTomorrow);
  CloseNotices();
  Press(&plate->object(), "Close");
  Frames(30);
  Press(MapMain(), "FreeGems");
  Frames(2);
  EXPECT_EQ(Refusal(), UiNoticeLittle::kTomorrow);
  CloseNotices();

  now = {2026, 12, 24, 23, 59, 59};
  UiLuckPlate::OpenUi();
  EXPECT_EQ(plate->count.get()->text, "0/5") << "still the same day";
  UiManager::Instance().CloseUi(UiTag::LuckPlate);
  now = {2026, 12, 25, 0, 0, 1};
  UiLuckPlate::OpenUi();
  EXPECT_EQ(plate->count.get()->text, "5/5");
  EXPECT_EQ(CheckTime::One().LookGemsVideo(), 5);
  Frames(70);
  EXPECT_TRUE(badge->activeSelf());
}

}  // namespace
}  // namespace cub
