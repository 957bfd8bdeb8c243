#pragma once
// The order of things drawn with the camera: sorting layer, then order, then depth (farther,
// larger z first), then creation. A SortingGroup makes its subtree one item at the group's
// place; inside it the same rule orders the members. World-space canvases are items too.
#include <array>
#include <cstdint>
#include <vector>

namespace eng {

class Camera;
class Canvas;
class Renderer2D;
class World;

struct SortLevel {
  int rank = 0, order = 0;
  float z = 0;
  std::uint64_t serial = 0;
};

/// Levels from the outermost sorting group down to the item itself.
struct SortKey {
  static constexpr int kMaxDepth = 4;
  std::array<SortLevel, kMaxDepth> levels{};
  int depth = 0;
};
/// Strict drawing order: true when a is drawn before b.
bool DrawnBefore(const SortKey& a, const SortKey& b);

struct SortedItem {
  SortKey key;
  Renderer2D* renderer = nullptr;  // one of these two
  const Canvas* canvas = nullptr;
};

enum class WorldItems { All, CanvasesOnly };
/// The visible renderers and world-space canvases in drawing order (culled by the camera's
/// mask); CanvasesOnly leaves the renderers out (pointer hits, layout without drawing), which
/// keeps the canvases in the same order.
std::vector<SortedItem> CollectWorldItems(World& w, const Camera* cam, WorldItems which = WorldItems::All);

}  // namespace eng
