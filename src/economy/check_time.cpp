/*
 * Keeps two daily counters in the stored keys and starts them afresh when the calendar day
 * changes. The object holds no data: each getter and setter goes straight to the store, and the
 * date check runs on every call of the accessor.
 */
#include "economy/check_time.h"

#include "economy/date_text.h"
#include "economy/stored_keys.h"

namespace cub {

CheckTime& CheckTime::One() {
  static CheckTime instance;
  // Today() is midnight, so 09:00 and 23:00 give the same text.
  const std::string today = DateTimeText(LocalClock::Today());
  if (instance.Time() != today) {
    keys::LuckTable.Set(keys::kDailyCounterStart);
    keys::GemsVideo.Set(keys::kDailyCounterStart);
    instance.SetTime(today);
  }
  return instance;
}

std::string CheckTime::Time() const { return keys::CheckTime.Get(); }
void CheckTime::SetTime(const std::string& text) { keys::CheckTime.Set(text); }
int CheckTime::LuckTable() const { return keys::LuckTable.Get(); }
void CheckTime::SetLuckTable(int spins) { keys::LuckTable.Set(spins); }
int CheckTime::LookGemsVideo() const { return keys::GemsVideo.Get(); }
void CheckTime::SetLookGemsVideo(int videos) { keys::GemsVideo.Set(videos); }

}  // namespace cub
