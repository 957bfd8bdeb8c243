/*
 * Runs the lives countdown and its text on the static goods of InitScript. While startTimer is
 * false and lives are missing, Update lets CheckPassedTime apply the wall-clock time since the
 * recorded exit; once that returns true, TimeCount goes on with frame time. Enabling the component
 * or resuming from a pause clears startTimer, which brings the catch-up back. The seconds left are
 * kept in InitScript::RestLifeTimer rather than here, so they outlast this component.
 */
#include "economy/lifes_add_counter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "economy/date_text.h"
#include "economy/init_script.h"
#include "economy/local_seconds.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"
#include "platform/render/text.h"
#include "ui/lang.h"

namespace cub {
namespace {

bool& Warned() {
  static bool warned = false;
  return warned;
}

const eng::ResetOnNewProcess kReset{"LIFESAddCounter", [] { Warned() = false; }};

// The exit text read back; the empty text, the minimum date and a text that does not read
// (warned once a process) all mean that no exit is recorded.
std::optional<LocalDateTime> RecordedExit() {
  const std::string& text = InitScript::DateOfExit;
  if (text.empty()) return std::nullopt;
  auto t = ParseDateTimeText(text);
  if (!t) {
    if (!Warned()) eng::Log::Warning("DateOfExit \"{}\" cannot be read; counting it as no exit recorded", text);
    Warned() = true;
    return std::nullopt;
  }
  if (*t == LocalDateTime{1, 1, 1, 0, 0, 0}) return std::nullopt;
  return t;
}

}  // namespace

// Fractions are floored: 125.7 s reads 02:05. Without the hours part the minutes do not wrap at
// 60, so 3725 s reads 62:05, against 01:02:05 with it.
std::string LIFESAddCounter::TimerText(float t, bool withHours) {
  if (withHours) {
    const int hours = int(std::floor(t / 3600));
    const int minutes = int(std::floor((t - hours * 3600.f) / 60));
    const int seconds = int(std::floor(t - hours * 3600.f - minutes * 60.f));
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
  }
  const int minutes = int(std::floor(t / 60));
  const int seconds = int(std::floor(t - minutes * 60.f));
  return fmt::format("{:02}:{:02}", minutes, seconds);
}

std::string LIFESAddCounter::DisplayText() const {
  if (InitScript::Lifes < InitScript::CapOfLife) {
    const InitScript* init = InitScript::Instance();
    return TimerText(InitScript::RestLifeTimer, init && init->TotalTimeForRestLifeHours > 0);
  }
  return Tr("Full");
}

void LIFESAddCounter::Start() {
  if (const InitScript* init = InitScript::Instance())
    TotalTimeForRestLife =
        init->TotalTimeForRestLifeHours * 60 * 60 + init->TotalTimeForRestLifeMin * 60 + init->TotalTimeForRestLifeSec;
}

void LIFESAddCounter::OnEnable() { startTimer = false; }

// Pausing records the moment of leaving; resuming clears the flag, so the next Update with lives
// missing measures the absence from that moment.
void LIFESAddCounter::OnApplicationPause(bool paused) {
  if (paused) InitScript::DateOfExit = DateTimeText(LocalClock::Now());
  else startTimer = false;
}

bool LIFESAddCounter::CheckPassedTime() {
  const LocalDateTime now = LocalClock::Now();
  std::optional<LocalDateTime> exit = RecordedExit();
  // With no exit to measure from, now becomes the exit: elapsed is 0 and no life is granted for
  // time away.
  if (!exit) {
    InitScript::DateOfExit = DateTimeText(now);
    exit = now;
  }
  // A clock turned back (the exit recorded later than now) counts as no time away: a negative
  // tick would wind the countdown up beyond a life's time.
  const double elapsed = std::max(0.0, SecondsBetween(*exit, now));
  // At 900 s per life and 3 of 5 lives the limit is 1800 s: 1801 s away refills them all, while
  // exactly 1800 s goes to TimeCount and adds one.
  if (elapsed > double(TotalTimeForRestLife) * (InitScript::CapOfLife - InitScript::Lifes)) {
    if (InitScript* init = InitScript::Instance()) init->RestoreLifes();
    // Zero makes the next TimeCount load a full life's time; returning false keeps startTimer
    // unset, so the next missing life passes through this check again.
    InitScript::RestLifeTimer = 0;
    return false;
  }
  TimeCount(float(elapsed));
  return true;
}

void LIFESAddCounter::TimeCount(float tick) {
  // Zero or below means no countdown is under way, so a full one is loaded before the tick is
  // taken off.
  if (InitScript::RestLifeTimer <= 0) InitScript::RestLifeTimer = TotalTimeForRestLife;
  InitScript::RestLifeTimer -= tick;
  // The life is due at one second left, not at zero. The timer then restarts at the full time, and
  // whatever the tick had beyond it is dropped.
  if (InitScript::RestLifeTimer <= 1.0f && InitScript::Lifes < InitScript::CapOfLife) {
    if (InitScript* init = InitScript::Instance()) init->AddLife(1);
    InitScript::RestLifeTimer = TotalTimeForRestLife;
  }
}

void LIFESAddCounter::Update() {
  if (!startTimer && InitScript::Lifes < InitScript::CapOfLife && CheckPassedTime()) startTimer = true;
  if (startTimer) TimeCount(world().time().DeltaTime());
  if (auto* text = object().GetComponent<eng::Text>()) {
    text->text = DisplayText();
    if (InitScript::Lifes < InitScript::CapOfLife) text->SetEnabled(true);
  }
}

}  // namespace cub
