/*
 * Gives each sorting place a layer rank and a serial; the rank is looked up when the layer is set,
 * so later changes to the layer list don't reach it.
 */
#include "platform/render/sorting_place.h"

#include "platform/render/sorting_layers.h"

namespace eng {

std::uint64_t NextSortingSerial() {
  static std::uint64_t next = 1;
  return next++;
}

SortingPlace::SortingPlace() : sortingRank_(SortingLayers::Rank("Default")), serial_(NextSortingSerial()) {}

void SortingPlace::SetSortingLayer(std::string_view name) {
  sortingLayer_ = name.empty() ? "Default" : std::string(name);
  sortingRank_ = SortingLayers::Rank(sortingLayer_);
}

}  // namespace eng
