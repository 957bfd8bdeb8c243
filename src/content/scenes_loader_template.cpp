/*
 * Builds a canvas with the scene loader on its root and a stretched image beneath it, and
 * registers the builder under the key that also names the root object. Loader and image are given
 * one shared material, so a value set through the loader's pointer changes what the image draws.
 */
#include "content/scenes_loader_template.h"

#include <memory>

#include "flow/scenes_loader.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "platform/render/canvas.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/rect_transform.h"

namespace cub {
namespace {

constexpr int kAboveEverything = 1000;  // sorting order of the mask's canvas

eng::Object& BuildZoomCanvas(eng::World& w) {
  eng::Object& root = w.CreateObject(ScenesLoader::kTemplate);
  auto& canvas = root.AddComponent<eng::Canvas>();
  canvas.referenceResolution = {540, 960};
  canvas.sortingOrder = kAboveEverything;
  eng::RectOf(root);
  eng::Object& mask = w.CreateObject("Mask", &root);
  eng::RectOf(mask).Stretch();
  auto& img = mask.AddComponent<eng::Image>();
  img.color = eng::Color::Hex(0x1A1230);
  img.raycastTarget = false;  // taps during a switch are dropped by the loader, not swallowed here
  auto material = std::make_shared<eng::Material>("UI/CircleMask");
  // Gives the mask a starting step, so the image has a defined opening before the loader first
  // changes it.
  material->SetFloat(ScenesLoader::Step(), ScenesLoader::DisplayMask);
  img.material = material;
  auto& loader = root.AddComponent<ScenesLoader>();
  // This must be the same instance as the image's; a second material would leave the visible mask
  // unaffected.
  loader.maskMaterial = material;
  loader.curve = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  return root;
}

}  // namespace

void RegisterScenesLoaderTemplate() { eng::Templates::Register(ScenesLoader::kTemplate, BuildZoomCanvas); }

}  // namespace cub
