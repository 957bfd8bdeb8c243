#include "platform/core/registry.h"

#include <map>

namespace eng {
namespace {
template <class B> std::map<std::string, B, std::less<>>& Table() {
  static std::map<std::string, B, std::less<>> t;
  return t;
}
}  // namespace

void Templates::Register(std::string path, Builder b) { Table<Builder>()[std::move(path)] = std::move(b); }
const Templates::Builder* Templates::Find(std::string_view path) {
  // Copies come in runs of one template (a field's cells, then its bubbles): the last answer is
  // kept. A map's entries stay where they are when others are added or re-registered.
  thread_local std::string lastPath;
  thread_local const Builder* last = nullptr;
  if (last && path == lastPath) return last;
  auto& t = Table<Builder>();
  auto it = t.find(path);
  if (it == t.end()) return nullptr;
  lastPath.assign(path);
  last = &it->second;
  return last;
}
std::vector<std::string> Templates::Paths() {
  std::vector<std::string> out;
  for (auto& [k, v] : Table<Builder>()) out.push_back(k);
  return out;
}

void Scenes::Register(std::string name, Builder b) { Table<Builder>()[std::move(name)] = std::move(b); }
const Scenes::Builder* Scenes::Find(std::string_view name) {
  auto& t = Table<Builder>();
  auto it = t.find(name);
  return it == t.end() ? nullptr : &it->second;
}

}  // namespace eng
