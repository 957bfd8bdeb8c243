#pragma once
// Base of everything drawn in the world with the camera (sprites, particles): sorting layer and
// order, visibility and a material. Draw order is sorting layer, then order, then depth (larger
// z is farther and drawn first), then creation; a SortingGroup above a renderer sorts its whole
// subtree as one item.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/render/draw_command.h"
#include "platform/render/sorting_place.h"

namespace eng {

class Canvas;
class Object;
class Material;
class DrawList;
struct ViewMapping;

class Renderer2D : public Component, public SortingPlace {
 public:
  ~Renderer2D() override;

  /// Drawn only when visible (and enabled, and its object active).
  bool visible = true;
  /// Shared named values (shaders of the common engines); null for the default look.
  std::shared_ptr<Material> material;

  /// Appends this renderer's draw commands; called by the render system in drawing order.
  virtual void Emit(DrawList& out, const ViewMapping& view) = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::weak_ptr<class RendererRegistry> registry_;
};

/// Sorts a subtree as one item at its own layer and order (the cub and its parachute).
class SortingGroup : public Component, public SortingPlace {
 public:
  void OnEnable() override;
  void OnDisable() override;
 private:
  std::weak_ptr<class RendererRegistry> registry_;
};

/// The enabled renderers and canvases of a world, in the order they were enabled, and the
/// objects that hold an enabled sorting group (none: the drawing order needs no walk up the
/// hierarchy; else the walk asks only those objects for their group); a world service.
class RendererRegistry {
 public:
  const std::vector<Renderer2D*>& renderers() const { return list_; }
  void Add(Renderer2D* r);
  void Remove(Renderer2D* r);
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  void Add(Canvas* c);
  void Remove(Canvas* c);
  void AddGroup(const Object* holder) { groupHolders_.push_back(holder); }
  void RemoveGroup(const Object* holder);
  /// Number of enabled sorting groups.
  int sortingGroups() const { return int(groupHolders_.size()); }
  /// False when `o` holds no enabled sorting group (true says only that it may).
  bool MayHoldGroup(const Object* o) const;
  /// 0, 1, 2, ... for the world's particle systems as they first emit (their seeds).
  std::uint64_t NextParticleOrdinal() { return particleOrdinal_++; }
  /// The world's registry, made on first use.
  static std::shared_ptr<RendererRegistry> Of(World& w);
 private:
  std::vector<Renderer2D*> list_;
  std::vector<Canvas*> canvases_;
  std::vector<const Object*> groupHolders_;  // one entry per enabled group, a handful at most
  std::uint64_t particleOrdinal_ = 0;
};

}  // namespace eng
