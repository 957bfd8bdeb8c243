#pragma once
// The daily counters: luck-wheel spins and gem videos left today. Everyone obtains them through
// One(), so the first use on a new calendar day (local time) resets both to 5. The day is
// compared as text in the fixed form of economy/date_text.h ("12/24/2026 00:00:00"), the same
// on every machine; the first launch stores "0", so the first use ever resets them too.
// Each property reads the store and each write stores at once; nothing here flushes.
#include <string>

namespace cub {

class CheckTime {
 public:
  /// The counters after the daily check.
  static CheckTime& One();

  /// "CheckTime": the date of the last daily reset.
  std::string Time() const;
  void SetTime(const std::string& text);
  /// "LuckTable": spins left today (absent: 3).
  int LuckTable() const;
  void SetLuckTable(int spins);
  /// "GemsVideo": gem videos left today (absent: 5).
  int LookGemsVideo() const;
  void SetLookGemsVideo(int videos);

 private:
  CheckTime() = default;
};

}  // namespace cub
