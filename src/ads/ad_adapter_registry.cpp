/*
 * Makes ad adapters by looking up a class name in one shared map of factories, which starts with
 * the built-in classes, takes additions at run time and is refilled at a new process.
 */
#include "ads/ad_adapter_registry.h"

#include <map>

#include "ads/iron_source_ad_adapter.h"
#include "ads/network_ad_adapter.h"
#include "ads/zendra_ad_adapter.h"
#include "platform/core/process_state.h"

namespace cub {
namespace {

std::map<std::string, AdAdapterRegistry::Factory> BuiltIn() {
  return {
      {"IronSourceAdAdapter", [] { return std::make_unique<IronSourceAdAdapter>(); }},
      {"ZendraAdAdapter", [] { return std::make_unique<ZendraAdAdapter>(); }},
      {"AdmobAdAdapter", [] { return std::make_unique<AdmobAdAdapter>(); }},
      {"FacebookAdAdapter", [] { return std::make_unique<FacebookAdAdapter>(); }},
      {"UnityAdAdapter", [] { return std::make_unique<UnityAdAdapter>(); }},
  };
}

// Built at the first call, so code that runs during static initialisation already finds the
// built-in classes.
std::map<std::string, AdAdapterRegistry::Factory>& Classes() {
  static std::map<std::string, AdAdapterRegistry::Factory> classes = BuiltIn();
  return classes;
}

// Assigning the whole map drops added classes and also restores a built-in one that was replaced.
const eng::ResetOnNewProcess kReset{"AdAdapterRegistry", [] { Classes() = BuiltIn(); }};

}  // namespace

// The name must match exactly, and every call runs the factory again, so adapters are not shared
// between callers.
std::unique_ptr<IAdAdapter> AdAdapterRegistry::Create(const std::string& className) {
  auto it = Classes().find(className);
  return it == Classes().end() ? nullptr : it->second();
}

void AdAdapterRegistry::Register(const std::string& className, Factory factory) {
  Classes()[className] = std::move(factory);
}

}  // namespace cub
