#pragma once
// Dates stored as text ("CheckTime", "DateOfExit") in one fixed, culture-independent form:
// the invariant culture's general date and time, "MM/dd/yyyy HH:mm:ss" with a 24-hour clock
// and ASCII digits ("12/24/2026 00:00:00"). The device's own culture is never used: a text
// written on one machine must read back on every other, and must compare equal for the same
// day. The clock is the local wall clock; tests and --now replace it.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cub {

/// A local calendar date and time, without a time zone.
struct LocalDateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

/// "MM/dd/yyyy HH:mm:ss".
std::string DateTimeText(const LocalDateTime& t);
/// Reads DateTimeText's form back; nullopt for any other text or an impossible date.
std::optional<LocalDateTime> ParseDateTimeText(std::string_view text);
/// Reads "YYYY-MM-DD HH:MM:SS" (the command line's --now); nullopt for any other text or an
/// impossible date.
std::optional<LocalDateTime> ParseIsoDateTime(std::string_view text);

class LocalClock {
 public:
  /// The local date and time now (the replacement's, when one is set).
  static LocalDateTime Now();
  /// Today at midnight.
  static LocalDateTime Today();
  /// Replaces the clock (tests); an empty function returns to the wall clock.
  static void SetForTests(std::function<LocalDateTime()> now);
  /// The program's wall clock from --now: it reads `start` plus the whole seconds that
  /// `secondsSinceStart` gives (game time in headless runs, so they repeat; real time in the
  /// window).
  static void StartAt(const LocalDateTime& start, std::function<double()> secondsSinceStart);
};

}  // namespace cub
