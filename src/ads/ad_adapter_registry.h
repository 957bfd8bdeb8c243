#pragma once
// The adapter classes the chain can create, by class name ("IronSourceAdAdapter", ...). The
// built-in classes are always there; tests add their own.
#include <functional>
#include <memory>
#include <string>

#include "ads/ad_adapter.h"

namespace cub {

class AdAdapterRegistry {
 public:
  using Factory = std::function<std::unique_ptr<IAdAdapter>()>;
  /// A new adapter of the class, or null when no class has that name.
  static std::unique_ptr<IAdAdapter> Create(const std::string& className);
  /// Adds or replaces a class (main thread; cleared at a new process).
  static void Register(const std::string& className, Factory factory);
};

}  // namespace cub
