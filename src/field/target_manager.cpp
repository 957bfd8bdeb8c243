/*
 * Keeps a level's progress towards its goal: construction makes a counter for RescuePets alone,
 * and the other methods forward to it or fall back to 0, nothing or false when there is none.
 */
#include "field/target_manager.h"

#include "platform/core/log.h"

namespace cub {

TargetManager::TargetManager(TargetType kind) : targetType(kind) {
  switch (kind) {
    case TargetType::RescuePets:
      target = std::make_unique<CubTarget>();
      break;
    case TargetType::Top:
    case TargetType::Round:
      eng::Log::Error("Please add some cubs to the level!");
      break;
  }
}

std::int32_t TargetManager::GetTargetCount() const { return target ? target->target_count : 0; }

std::int32_t TargetManager::GetTotalTargetCount() const {
  return target ? target->total_target_count : 0;
}

void TargetManager::AddTargetCount(std::int32_t inc) {
  if (target) target->AddTargetCount(inc);
}

void TargetManager::SetTotalTargetCount(std::int32_t n) {
  if (target) target->total_target_count = n;
}

// A counter whose total is still 0 already reads as complete (0 >= 0), so the total has to be set
// before this answer means anything.
bool TargetManager::CheckTargetComplete() const { return target && target->CheckTargetComplete(); }

}  // namespace cub
