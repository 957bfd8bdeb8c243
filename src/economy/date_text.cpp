/*
 * Converts local dates to and from fixed-width text and supplies the current local time. Both
 * readers check length and separators first, then digits, then whether the date can exist, so a
 * caller gets a whole date or nothing. The clock goes through one replaceable function, which
 * Today() also follows because it is built on Now().
 */
#include "economy/date_text.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "economy/local_seconds.h"
#include "platform/core/process_state.h"

namespace cub {
namespace {

// An empty function means the wall clock.
std::function<LocalDateTime()>& Replacement() {
  static std::function<LocalDateTime()> now;
  return now;
}

const eng::ResetOnNewProcess kReset{"LocalClock", [] { Replacement() = nullptr; }};

// Reads exactly `digits` ASCII digits at s[at].
bool Digits(std::string_view s, std::size_t at, std::size_t digits, int& out) {
  if (at + digits > s.size()) return false;
  // The digit test is needed as well: from_chars alone would take "-1" and would stop quietly
  // after the 1 in "1x".
  for (std::size_t i = at; i < at + digits; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return std::from_chars(s.data() + at, s.data() + at + digits, out).ec == std::errc{};
}

// 2000 and 2024 are leap years, 1900 is not.
bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

// The month is tested before DaysIn uses it as an array index. Hours, minutes and seconds need
// only an upper limit, as Digits cannot yield a negative number.
bool Possible(const LocalDateTime& t) {
  return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysIn(t.year, t.month) && t.hour <= 23 &&
         t.minute <= 59 && t.second <= 59;
}

}  // namespace

std::string DateTimeText(const LocalDateTime& t) {
  return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.month, t.day, t.year, t.hour, t.minute, t.second);
}

std::optional<LocalDateTime> ParseDateTimeText(std::string_view s) {
  // 0123456789012345678
  // MM/dd/yyyy HH:mm:ss
  if (s.size() != 19 || s[2] != '/' || s[5] != '/' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  LocalDateTime t;
  if (!Digits(s, 0, 2, t.month) || !Digits(s, 3, 2, t.day) || !Digits(s, 6, 4, t.year) ||
      !Digits(s, 11, 2, t.hour) || !Digits(s, 14, 2, t.minute) || !Digits(s, 17, 2, t.second))
    return std::nullopt;
  if (!Possible(t)) return std::nullopt;
  return t;
}

std::optional<LocalDateTime> ParseIsoDateTime(std::string_view s) {
  // 0123456789012345678
  // yyyy-MM-dd HH:mm:ss
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':')
    return std::nullopt;
  LocalDateTime t;
  if (!Digits(s, 0, 4, t.year) || !Digits(s, 5, 2, t.month) || !Digits(s, 8, 2, t.day) ||
      !Digits(s, 11, 2, t.hour) || !Digits(s, 14, 2, t.minute) || !Digits(s, 17, 2, t.second))
    return std::nullopt;
  if (t.year < 1 || !Possible(t)) return std::nullopt;
  return t;
}

LocalDateTime LocalClock::Now() {
  if (Replacement()) return Replacement()();
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // The C library counts years from 1900 and months from 0, so 126 and 11 become 2026 and 12.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

LocalDateTime LocalClock::Today() {
  LocalDateTime t = Now();
  t.hour = t.minute = t.second = 0;
  return t;
}

void LocalClock::SetForTests(std::function<LocalDateTime()> now) { Replacement() = std::move(now); }

void LocalClock::StartAt(const LocalDateTime& start, std::function<double()> secondsSinceStart) {
  Replacement() = [start, since = std::move(secondsSinceStart)] {
    // A missing or negative count reads as the start itself; fractions are dropped, so 59.9 adds
    // 59 seconds.
    const double s = since ? since() : 0.0;
    return AddSeconds(start, std::int64_t(std::floor(s > 0 ? s : 0.0)));
  };
}

}  // namespace cub
