// The two notices on the map: the refusal notice's three messages (translated, sized, in front
// of the panel that refused, without an opening swish) and the gain notice's prizes (picture,
// message, count, scale), each closed by its OK button.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/render/image.h"
#include "platform/render/rect_transform.h"
#include "platform/render/text.h"
#include "ui/notice/panel_fixture.h"
#include "ui/notice/ui_notice.h"
#include "ui/notice/ui_notice_little.h"
#include "ui/ui_manager.h"

namespace cub {
namespace {

using test::MapPanels;

// A refusal message: show is a pointer to the member function that fills the notice, called on the
// opened notice, and key and size are what it must then display.
struct LittleCase {
  const char* name;
  void (UiNoticeLittle::*show)();
  std::string_view key;
  int size;
};

// Keys and sizes are the class's own constants, so rewording a message there needs no change here.
const LittleCase kLittle[] = {
    {"NoCoin", &UiNoticeLittle::NoticeNoCoin, UiNoticeLittle::kNoCoin, UiNoticeLittle::kNoCoinSize},
    {"NoVideo", &UiNoticeLittle::NoticeNoVideo, UiNoticeLittle::kNoVideo, UiNoticeLittle::kNoVideoSize},
    {"Tomorrow", &UiNoticeLittle::NoticeTomorrow, UiNoticeLittle::kTomorrow, UiNoticeLittle::kTomorrowSize},
};

class RefusalNotice : public MapPanels {};

TEST_F(RefusalNotice, EachMessageShowsInFrontOfTheRefusingPanelQuietlyAndOkClosesIt) {
  for (const LittleCase& c : kLittle) {
    SCOPED_TRACE(c.name);
    eng::Object* shop = UiManager::Instance().OpenUi(UiTag::MenuLifeShop);  // on the same canvas
    ASSERT_NE(shop, nullptr);
    Frames(30);
    // Cleared once the shop has finished opening, so its sounds do not count against the notice.
    audio().Clear();
    UiNoticeLittle* notice = UiNoticeLittle::OpenUi();
    ASSERT_NE(notice, nullptr);
    (notice->*c.show)();
    eng::Transform& canvas = *notice->transform().parent();
    // Later siblings are drawn on top, so the notice must have the last index, one less than the
    // number of children.
    EXPECT_EQ(notice->transform().GetSiblingIndex(), canvas.childCount() - 1) << "drawn over every other panel";
    EXPECT_EQ(notice->shownKey(), c.key);
    const eng::Text* message = notice->message.get();
    ASSERT_NE(message, nullptr);
    // In this fixture's default language the shown text equals its key. The Chinese case below is
    // the one that tells a translated text from an untouched key.
    EXPECT_EQ(message->text, std::string(c.key));
    EXPECT_EQ(message->fontSize, c.size);
    EXPECT_EQ(audio().CountOf("swish1"), 0u) << "a refusal opens without the swish";
    Frames(30);

    Press(&notice->object(), "OK");
    Frames(30);
    EXPECT_FALSE(notice->object().activeSelf());
    // The list was cleared before the notice opened, so the single click belongs to the OK button.
    EXPECT_EQ(audio().CountOf("click"), 1u);
    EXPECT_TRUE(shop->activeSelf()) << "the refusing panel stays open under it";
    // The shop is closed so that the next message again starts by opening it.
    UiManager::Instance().CloseUi(UiTag::MenuLifeShop);
  }
}

// The language is handed to the base constructor, so it is already chosen when the map and its
// panels are built.
class RefusalNoticeInChinese : public MapPanels {
 protected:
  RefusalNoticeInChinese() : MapPanels(eng::SystemLanguage::ChineseSimplified) {}
};

TEST_F(RefusalNoticeInChinese, MessagesComeFromTheChineseTable) {
  UiNoticeLittle* notice = UiNoticeLittle::OpenUi();
  ASSERT_NE(notice, nullptr);
  for (const LittleCase& c : kLittle) {
    (notice->*c.show)();
    const std::string& text = notice->message.get()->text;
    EXPECT_NE(text, std::string(c.key)) << c.name;
    // In UTF-8 the byte E5 starts the characters U+5000 to U+5FFF; 开, U+5F00, is E5 BC 80.
    // Differing from the key is not enough to prove Chinese, so each message needs at least one
    // character from that range.
    EXPECT_NE(text.find('\xE5'), std::string::npos) << c.name << ": " << text;  // CJK lead bytes
  }
  EXPECT_EQ(notice->title.get()->text, "提示");
}

// A prize with the picture, message and scale it must show. The boost is kept as an int so that -1
// can stand beside the enum's values.
struct PrizeCase {
  const char* name;
  int boost;  // a BoostType value, -1: gems
  std::string_view key;
  const char* picture;
  eng::Vec3 scale;
};

const PrizeCase kPrizes[] = {
    {"Rainbow", int(BoostType::ColorBallBoost), UiNotice::kColorBall, "ball_rainbow", UiNotice::kItemScale},
    {"Aim", int(BoostType::AimBoost), UiNotice::kAim, "prize_aim", UiNotice::kItemScale},
    {"Extra", int(BoostType::ExtraSwitchBallsBoost), UiNotice::kExtraSwitchBalls, "prize_extra", UiNotice::kItemScale},
    {"Gems", -1, UiNotice::kGems, "gem", UiNotice::kGemsScale},
};

class GainNotice : public MapPanels {};

TEST_F(GainNotice, EachPrizeShowsItsPictureMessageAndCount) {
  // Raised before every use, so the four prizes show x2, x3, x4 and x5, and an amount left over
  // from the previous prize would fail.
  int count = 1;
  for (const PrizeCase& c : kPrizes) {
    SCOPED_TRACE(c.name);
    UiNotice* notice = UiNotice::OpenUi();
    ASSERT_NE(notice, nullptr);
    if (c.boost < 0) notice->NoticeGems(++count);
    else notice->NoticeItem(BoostType(c.boost), ++count);
    EXPECT_EQ(notice->shownKey(), c.key);
    EXPECT_EQ(notice->message.get()->text, std::string(c.key));
    EXPECT_EQ(notice->amount.get()->text, "x" + std::to_string(count));
    eng::Image* icon = notice->icon.get();
    // These assertions end the test on a null pointer, before the picture's name and size are read
    // through it.
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->sprite, nullptr);
    EXPECT_EQ(icon->sprite->name, c.picture);
    EXPECT_TRUE(icon->enabled());
    // The rect keeps the picture's own width, and any enlargement or reduction sits in the local
    // scale, which the next line checks separately.
    EXPECT_EQ(icon->rectTransform().rect().w, icon->sprite->rect.w) << "at its native size";
    EXPECT_EQ(icon->transform().localScale(), c.scale);
    Frames(30);
    Press(&notice->object(), "OK");
    // Gives the closing time to finish, since the panel is expected to be inactive only
    // afterwards.
    Frames(30);
    EXPECT_FALSE(notice->object().activeSelf());
  }
}

TEST_F(GainNotice, AnUnknownBoostShowsNoPictureAndNoText) {
  UiNotice* notice = UiNotice::OpenUi();
  ASSERT_NE(notice, nullptr);
  // The value 7 matches none of the prizes above. Picture and message depend on the boost, but the
  // amount is still written, as x1.
  notice->NoticeItem(BoostType(7), 1);
  EXPECT_EQ(notice->message.get()->text, "");
  EXPECT_FALSE(notice->icon.get()->enabled()) << "an image without a picture would draw a plain square";
  EXPECT_EQ(notice->amount.get()->text, "x1");
}

}  // namespace
}  // namespace cub
