/*
 * Checks that the two daily counters return to 5 when the calendar day changes, that setting a
 * counter stores it at once, and that dates are written and read in one fixed form. The fixture's
 * clock reads `now`, so a test moves time by assigning it and then goes through One() again. The
 * stored day is kept as midnight of that day, which is why its text ends in 00:00:00.
 */
#include "economy/check_time.h"

#include <gtest/gtest.h>

#include "economy/stored_keys.h"
#include "economy_fixture.h"

namespace {

using cub::CheckTime;
using test::EconomyTest;
namespace keys = cub::keys;

TEST_F(EconomyTest, TheDailyCountersResetOncePerCalendarDay) {
  keys::CheckTime.Set("0");  // as the first launch leaves it
  keys::LuckTable.Set(0);
  keys::GemsVideo.Set(0);
  CheckTime& c = CheckTime::One();
  EXPECT_EQ(c.LuckTable(), 5);
  EXPECT_EQ(c.LookGemsVideo(), 5);
  EXPECT_EQ(c.Time(), "12/24/2026 00:00:00");

  c.SetLuckTable(0);
  c.SetLookGemsVideo(1);
  now = {2026, 12, 24, 23, 59, 59};
  EXPECT_EQ(CheckTime::One().LuckTable(), 0) << "same day: no second reset";
  EXPECT_EQ(CheckTime::One().LookGemsVideo(), 1);

  // Two seconds after the last check: the date decides, not 24 hours gone by.
  now = {2026, 12, 25, 0, 0, 1};
  EXPECT_EQ(CheckTime::One().LuckTable(), 5);
  EXPECT_EQ(CheckTime::One().LookGemsVideo(), 5);
  EXPECT_EQ(keys::CheckTime.Get(), "12/25/2026 00:00:00");
}

TEST_F(EconomyTest, ACounterWrittenThroughOneIsStoredAtOnce) {
  CheckTime::One().SetLuckTable(2);
  EXPECT_EQ(keys::LuckTable.Get(), 2);
  CheckTime::One().SetLookGemsVideo(3);
  EXPECT_EQ(keys::GemsVideo.Get(), 3);
}

TEST(DateText, WritesAndReadsOneFixedForm) {
  const cub::LocalDateTime t{2026, 3, 7, 14, 5, 9};
  EXPECT_EQ(cub::DateTimeText(t), "03/07/2026 14:05:09");
  EXPECT_EQ(cub::ParseDateTimeText("03/07/2026 14:05:09"), t);
  EXPECT_EQ(cub::ParseDateTimeText("02/29/2024 00:00:00"), (cub::LocalDateTime{2024, 2, 29, 0, 0, 0}));
  for (const char* bad : {"", "0", "02/29/2023 00:00:00", "13/01/2026 00:00:00", "07.03.2026 14:05:09",
                          "3/7/2026 2:05:09 PM", "03/07/2026 24:00:00", "03/07/2026 14:05:0x"})
    EXPECT_EQ(cub::ParseDateTimeText(bad), std::nullopt) << bad;
}

}  // namespace
