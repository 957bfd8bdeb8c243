#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

/// Where something sorts: a sorting layer by name, an order in it, and the creation serial
/// that breaks ties. Shared by renderers, sorting groups and canvases.
class SortingPlace {
 public:
  SortingPlace();
  /// Sorting layer by name (see SortingLayers); default "Default".
  void SetSortingLayer(std::string_view name);
  const std::string& sortingLayerName() const { return sortingLayer_; }
  int sortingLayerRank() const { return sortingRank_; }
  int sortingOrder = 0;
  std::uint64_t creationSerial() const { return serial_; }

 private:
  std::string sortingLayer_ = "Default";
  int sortingRank_;
  std::uint64_t serial_;
};

/// Creation counter shared by renderers, groups and canvases (the last sorting tie-break).
std::uint64_t NextSortingSerial();

}  // namespace eng
