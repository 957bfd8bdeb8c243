/*
 * Tests the table that turns a grid code into a bubble kind, where the code is the entry's
 * position. LevelEditorBase holds one table for the process: items() loads the shipped one on
 * first use, while LoadFromText and SetItems put another in its place, and the look-ups then
 * search whichever is current. The tests go from the shipped data through faulty entries and
 * unreadable texts to the order and bounds of the look-ups.
 */
#include "field/kinds_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include <string>
#include <utility>

#include "field_fixture.h"
#include "platform/core/log.h"

namespace {

using cub::ApplyingPrefabTypes;
using cub::ItemColor;
using cub::ItemKind;
using cub::ItemTypes;
using cub::LevelEditorBase;
using cub::Powerups;

class KindsTableTest : public test::FieldTest {};

bool HasKind(ItemTypes type, ItemColor color) {
  for (const auto& k : LevelEditorBase::items())
    if (k.itemType == type && k.color == color) return true;
  return false;
}

// Finds the first shell that opens into a plain bubble of this colour, judged by the kind it leads
// to and not by the shell's own colour. The result points into the current table, so use it before
// another one is loaded.
const ItemKind* BreakableInto(ItemColor color) {
  for (const auto& k : LevelEditorBase::items()) {
    if (k.itemType != ItemTypes::Breakable) continue;
    const ItemKind* next = k.GetNextBallAfterDestroy();
    if (next && next->itemType == ItemTypes::Simple && next->color == color) return &k;
  }
  return nullptr;
}

TEST_F(KindsTableTest, ShippedTableHasEveryKindAndLoadsWithoutComplaint) {
  // The capture has to exist before the first items() call, because that call does the loading and
  // any complaint is logged then.
  eng::LogCapture log;
  const auto& items = LevelEditorBase::items();  // loads Data/ItemKinds on first use
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

  ASSERT_GE(items.size(), 27u);
  EXPECT_TRUE(items[0].sprite.empty());  // code 0: the empty cell
  for (int c = int(ItemColor::BLUE); c <= int(ItemColor::ORANGE); ++c) {
    SCOPED_TRACE(cub::ToString(ItemColor(c)));
    const ItemKind* plain = LevelEditorBase::FindSimple(ItemColor(c));
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->sprite.empty());
    EXPECT_TRUE(HasKind(ItemTypes::Cub, ItemColor(c)));
    const ItemKind* shell = BreakableInto(ItemColor(c));
    ASSERT_NE(shell, nullptr);
    // A shell shows the colour it opens into.
    std::string colour = cub::ToString(ItemColor(c));
    // Sprite names are lower case, so red expects ball_shell_red. The cast matters because tolower
    // is undefined for a negative char.
    for (char& ch : colour) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_EQ(shell->sprite, "ball_shell_" + colour);
  }
  EXPECT_NE(LevelEditorBase::FindSimple(ItemColor::random), nullptr);
  EXPECT_NE(LevelEditorBase::FindSimple(ItemColor::Unbreakable), nullptr);
  EXPECT_NE(BreakableInto(ItemColor::random), nullptr);
  EXPECT_TRUE(HasKind(ItemTypes::Rotation, ItemColor::Unbreakable));
  const std::pair<Powerups, const char*> extras[] = {{Powerups::FIRE, "ball_fire"},
                                                      {Powerups::GROW, "ball_grow"},
                                                      {Powerups::WATER, "ball_water"},
                                                      {Powerups::TRIPLE, "ball_triple"}};
  for (const auto& [powerUp, sprite] : extras) {
    const ItemKind* extra = LevelEditorBase::FindExtra(powerUp);
    ASSERT_NE(extra, nullptr) << sprite;
    EXPECT_EQ(extra->sprite, sprite);
  }
  // Codes stay where the shipped levels expect them.
  EXPECT_EQ(items[3].color, ItemColor::RED);
  EXPECT_EQ(items[9].itemType, ItemTypes::Cub);
  EXPECT_EQ(items[15].powerUp, Powerups::FIRE);
  EXPECT_EQ(items[26].itemType, ItemTypes::Rotation);
}

TEST_F(KindsTableTest, BadEntriesFallBackToARandomPlainBubbleWithALogLine) {
  const std::string json = R"({"items": [
    {"name": "empty"},
    {"sprite": "ball_blue", "color": "BLUE", "itemType": "Simple", "score": 30,
     "prefab": "Prefabs/Glow", "applyingPrefab": "Behind", "onDestroyEffect": "Effects/Pop"},
    {"sprite": "ball_blue", "color": "PURPLE", "itemType": "Simple"},
    {"sprite": "ball_fire", "color": "ORANGE", "itemType": "Extra"},
    {"sprite": "ball_red", "color": "RED", "itemType": "Simple", "powerUp": "FIRE"},
    {"sprite": "ball_shell", "color": "RED", "itemType": "Breakable", "appearBallAfterDestroyNum": 40},
    {"sprite": "ball_shell", "color": "RED", "itemType": "Breakable", "appearBallAfterDestroyNum": 6},
    {"color": "RED", "itemType": "Simple"},
    {"sprite": "ball_red", "color": "RED", "itemType": "Simple", "score": "ten"},
    "ball_red",
    {"sprite": "ball_red", "color": "RED", "itemType": "Cub", "colour": "RED"},
    {"sprite": "ball_red", "color": "RED", "itemType": "Simple", "score": 2147483647},
    {"sprite": "ball_red", "color": "RED", "itemType": "Simple", "score": -1}
  ]})";
  eng::LogCapture log;
  // Ten of the thirteen entries are bad and the load still succeeds: a bad entry is replaced in
  // place. Dropping it would move later entries to lower codes, and level texts refer to kinds by
  // code.
  ASSERT_TRUE(LevelEditorBase::LoadFromText(json, "test"));
  const auto& items = LevelEditorBase::items();
  ASSERT_EQ(items.size(), 13u);

  EXPECT_EQ(items[1].score, 30);
  EXPECT_EQ(items[1].prefab, "Prefabs/Glow");
  EXPECT_EQ(items[1].applyingPrefab, ApplyingPrefabTypes::Behind);
  EXPECT_EQ(items[1].onDestroyEffect, "Effects/Pop");
  // The entry number is both the position in the JSON array and the code. Entry 5 names code 40 in
  // a table that ends at 12; entry 6 names itself, so opening it would lead back to the same
  // shell.
  struct Bad { std::size_t entry; const char* reason; };
  for (const Bad& bad : {Bad{2, "unknown color \"PURPLE\""}, Bad{3, "an Extra kind needs a powerUp"},
                         Bad{4, "only Extra kinds carry a powerUp"},
                         Bad{5, "appearBallAfterDestroyNum 40 is not a code of the table (0 to 12)"},
                         Bad{6, "its shell opens into itself again"},
                         Bad{7, "\"sprite\" is missing"}, Bad{8, "\"score\" is not a whole number"},
                         Bad{9, "not a JSON object"},
                         // A score near the integer maximum would overflow the level's score.
                         Bad{11, "\"score\" 2147483647 is outside 0 to 500"},
                         Bad{12, "\"score\" -1 is outside 0 to 500"}}) {
    SCOPED_TRACE(bad.entry);
    EXPECT_EQ(items[bad.entry].itemType, ItemTypes::Simple);
    EXPECT_EQ(items[bad.entry].color, ItemColor::random);
    EXPECT_TRUE(log.Contains(fmt::format("Kinds table \"test\", entry {}: {}; using a plain bubble "
                                         "of a random level colour",
                                         bad.entry, bad.reason)));
  }
  // An unknown field is only a warning; the entry stands.
  EXPECT_EQ(items[10].itemType, ItemTypes::Cub);
  EXPECT_TRUE(log.Contains("Kinds table \"test\", entry 10: unknown field \"colour\" ignored"));
}

TEST_F(KindsTableTest, UnreadableTableGivesTheBuiltInPlainKinds) {
  // Three ways to have no usable table: text that does not parse, an empty list, and a top level
  // that is not an object.
  for (const char* text : {"{not json", R"({"items": []})", "[1, 2]"}) {
    SCOPED_TRACE(text);
    eng::LogCapture log;
    EXPECT_FALSE(LevelEditorBase::LoadFromText(text, "test"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Error);
    const auto& items = LevelEditorBase::items();
    // Code 0, codes 1 to 6 for the colours and 7 for the random one make eight.
    ASSERT_EQ(items.size(), 8u);
    // Comparing addresses shows that the look-up returns the table's own element, and that code
    // and colour value agree in the built-in table.
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(LevelEditorBase::FindSimple(ItemColor(c)), &items[c]);
    EXPECT_EQ(items[7].color, ItemColor::random);
  }
}

TEST_F(KindsTableTest, LookUpsReturnTheFirstMatch) {
  // The red shell stands before the red plain bubbles, so FindSimple has to check the type as well
  // as the colour.
  LevelEditorBase::SetItems({
      {},
      {"shell", ItemColor::RED, ItemTypes::Breakable},
      {"first", ItemColor::RED, ItemTypes::Simple},
      {"second", ItemColor::RED, ItemTypes::Simple},
  });
  EXPECT_EQ(LevelEditorBase::FindSimple(ItemColor::RED)->sprite, "first");
  EXPECT_EQ(LevelEditorBase::FindSimple(ItemColor::BLUE), nullptr);
  EXPECT_EQ(LevelEditorBase::FindExtra(Powerups::FIRE), nullptr);
  // Four entries make 3 the last code; 4 is the first past the end.
  EXPECT_EQ(LevelEditorBase::At(4), nullptr);
  EXPECT_EQ(LevelEditorBase::At(-1), nullptr);
}

}  // namespace
