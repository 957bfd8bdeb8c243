/*
 * Keeps the registered sink in one shared slot; Set replaces it and a null pointer clears it.
 */
#include "config/ad_config_sink.h"

#include "platform/core/process_state.h"

namespace cub {
namespace {
std::shared_ptr<AdConfigSink>& Slot() {
  static std::shared_ptr<AdConfigSink> sink;
  return sink;
}
const eng::ResetOnNewProcess kReset{"AdConfigSinks", [] { Slot().reset(); }};
}  // namespace

void AdConfigSinks::Set(std::shared_ptr<AdConfigSink> sink) { Slot() = std::move(sink); }

// The pointer is borrowed, so don't keep it across a later Set.
AdConfigSink* AdConfigSinks::Get() { return Slot().get(); }

}  // namespace cub
