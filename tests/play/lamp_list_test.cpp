// The lamp list of the game screen (Data/Lamps): the shipped file, and what bad entries and an
// unreadable text give.
#include "play/boosts/lamp_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cub {
namespace {

// Order counts: the lists are compared index by index, by colour and power-up. Checking the sizes
// first keeps b[i] in range.
bool Same(const std::vector<LampSpec>& a, const std::vector<LampSpec>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].color != b[i].color || a[i].powerup != b[i].powerup) return false;
  return true;
}

TEST(LampList, ReadsTheLampsInOrder) {
  const auto lamps = LampList::FromText(R"({"lamps": [{"color": "VIOLET", "powerup": "TRIPLE"},
                                                      {"color": "ORANGE", "powerup": "FIRE"}]})");
  EXPECT_TRUE(Same(lamps, {{ItemColor::VIOLET, Powerups::TRIPLE}, {ItemColor::ORANGE, Powerups::FIRE}}));
}

// expected is the whole list that must come out, so an entry that is kept by mistake fails the
// case as surely as one that is lost.
struct BadCase {
  const char* name;
  const char* text;
  std::vector<LampSpec> expected;
};

class LampListBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(LampListBad, LeavesOutWhatItCannotUse) {
  EXPECT_TRUE(Same(LampList::FromText(GetParam().text), GetParam().expected)) << GetParam().text;
}

// What is left once the bad entry beside it has been dropped.
const std::vector<LampSpec> kRedFire = {{ItemColor::RED, Powerups::FIRE}};

// Text without a "lamps" array gives the defaults, while an array is taken at its word: an empty
// one means no lamps. A bad entry costs only itself, so PINK goes and RED with FIRE stays. When a
// colour comes twice the first entry wins: RED keeps FIRE, and WATER is left out.
INSTANTIATE_TEST_SUITE_P(
    Entries, LampListBad,
    ::testing::Values(
        BadCase{"NotJson", "{lamps", LampList::Defaults()},
        BadCase{"NoList", R"({"lamp": []})", LampList::Defaults()},
        BadCase{"ListNotArray", R"({"lamps": {"color": "RED"}})", LampList::Defaults()},
        BadCase{"EmptyList", R"({"lamps": []})", {}},
        BadCase{"UnknownColour", R"({"lamps": [{"color": "PINK", "powerup": "FIRE"}, {"color": "RED", "powerup": "FIRE"}]})", kRedFire},
        BadCase{"RandomIsNoColour", R"({"lamps": [{"color": "random", "powerup": "GROW"}, {"color": "RED", "powerup": "FIRE"}]})", kRedFire},
        BadCase{"NoPowerUp", R"({"lamps": [{"color": "BLUE", "powerup": "NONE"}, {"color": "RED", "powerup": "FIRE"}]})", kRedFire},
        BadCase{"NumberForText", R"({"lamps": [{"color": 3, "powerup": "FIRE"}, {"color": "RED", "powerup": "FIRE"}]})", kRedFire},
        BadCase{"EntryNotObject", R"({"lamps": ["RED", {"color": "RED", "powerup": "FIRE"}]})", kRedFire},
        BadCase{"ColourTwice", R"({"lamps": [{"color": "RED", "powerup": "FIRE"}, {"color": "RED", "powerup": "WATER"}]})", kRedFire}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cub
