#pragma once
// Arithmetic on local dates and times without a time zone: seconds between two of them and a
// time some seconds later. The calendar is the proleptic Gregorian one; a local time is taken as
// it reads (a change of daylight saving time between two readings is not seen).
#include <cstdint>

#include "economy/date_text.h"

namespace cub {

/// Seconds from 0001-01-01 00:00:00 to t.
std::int64_t SecondsSinceYearOne(const LocalDateTime& t);
/// The local date and time that many seconds after 0001-01-01 00:00:00 (0 or more).
LocalDateTime FromSecondsSinceYearOne(std::int64_t seconds);
/// Seconds from a to b (negative when b is earlier).
double SecondsBetween(const LocalDateTime& a, const LocalDateTime& b);
/// t moved by whole seconds.
LocalDateTime AddSeconds(const LocalDateTime& t, std::int64_t seconds);

}  // namespace cub
