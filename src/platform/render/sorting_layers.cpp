/*
 * Maps sorting layer names to ranks, a rank being the name's index in one process-wide list.
 * Define and Reset replace the list without touching ranks already handed out, so they belong
 * before ranks are read.
 */
#include "platform/render/sorting_layers.h"

#include <algorithm>

#include "platform/core/log.h"

namespace eng {
namespace {
// The game's layers, back to front: the map and field behind, effects and UI in front.
std::vector<std::string> Builtin() { return {"Background", "Default", "Field", "Ball", "Effects", "Foreground", "UI"}; }
std::vector<std::string>& L() {
  static std::vector<std::string> names = Builtin();
  return names;
}
}  // namespace

void SortingLayers::Define(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  L() = std::move(names);
}

int SortingLayers::Rank(std::string_view name) {
  auto& l = L();
  if (name.empty()) name = "Default";
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i] == name) return int(i);
  Log::Warning("Sorting layer \"{}\" is not defined; added in front", name);
  // Appending leaves the existing ranks as they were: with the seven built-in layers, a new name
  // gets rank 7.
  l.emplace_back(name);
  return int(l.size() - 1);
}

const std::vector<std::string>& SortingLayers::Names() { return L(); }
void SortingLayers::Reset() { L() = Builtin(); }

}  // namespace eng
