#pragma once
// A process-wide table from K to V, one per instantiation, made when first used. Adding a key
// twice keeps the first value ("It has existed"); asking for a missing key gives nothing
// ("not find key").
#include <map>
#include <optional>

#include "platform/core/log.h"

namespace cub {

template <class K, class V>
class ConfigBase {
 public:
  static void AddData(const K& key, V value) {
    if (_configDic().count(key)) {
      eng::Log::Warning("It has existed");
      return;
    }
    _configDic().emplace(key, std::move(value));
  }
  static std::optional<V> GetData(const K& key) {
    auto it = _configDic().find(key);
    if (it == _configDic().end()) {
      eng::Log::Warning("not find key");
      return std::nullopt;
    }
    return it->second;
  }
  static std::size_t Count() { return _configDic().size(); }

 protected:
  static std::map<K, V>& _configDic() {
    static std::map<K, V> table;
    return table;
  }
};

}  // namespace cub
