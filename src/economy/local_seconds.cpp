/*
 * Turns a local date and time into one count of seconds and back, so that differences and shifts
 * become integer arithmetic. Both directions count years from 1 March in 400-year eras of 146097
 * days, and the 306-day offset must stay the same in both.
 */
#include "economy/local_seconds.h"

namespace cub {
namespace {

// Days from 0001-01-01 to the date (Howard Hinnant's days-from-civil, moved to year 1).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // January and February belong to the year before, which puts the leap day last. 0001-01-01
  // becomes year 0, day 306, and the final subtraction makes it 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 306;  // 0 at 0000-03-01 + 306 days = 0001-01-01
}

}  // namespace

std::int64_t SecondsSinceYearOne(const LocalDateTime& t) {
  const std::int64_t days = DaysFromCivil(t.year, t.month, t.day);
  return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime FromSecondsSinceYearOne(std::int64_t seconds) {
  // Times before year 1 are clamped to its first second.
  if (seconds < 0) seconds = 0;
  std::int64_t z = seconds / 86400 + 306;  // days since 0000-03-01
  const std::int64_t secs = seconds % 86400;
  const std::int64_t era = z / 146097;
  const std::int64_t doe = z - era * 146097;
  // Taking out the leap days first keeps the last day of an era in its year: 146096 gives 145999 /
  // 365 = 399, not 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  LocalDateTime t;
  t.day = int(doy - (153 * mp + 2) / 5 + 1);
  t.month = int(mp < 10 ? mp + 3 : mp - 9);
  t.year = int(yoe + era * 400 + (t.month <= 2));
  t.hour = int(secs / 3600);
  t.minute = int(secs % 3600 / 60);
  t.second = int(secs % 60);
  return t;
}

double SecondsBetween(const LocalDateTime& a, const LocalDateTime& b) {
  return double(SecondsSinceYearOne(b) - SecondsSinceYearOne(a));
}

LocalDateTime AddSeconds(const LocalDateTime& t, std::int64_t seconds) {
  return FromSecondsSinceYearOne(SecondsSinceYearOne(t) + seconds);
}

}  // namespace cub
