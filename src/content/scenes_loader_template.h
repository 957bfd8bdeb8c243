#pragma once
// The template "zoomCanvas": the scene loader (ScenesLoader) on a screen canvas above
// everything, with the full-screen mask image whose material "UI/CircleMask" closes to a point
// at "_Step" 0 and opens to the whole screen at 14.
namespace cub {

/// Registers the template (idempotent).
void RegisterScenesLoaderTemplate();

}  // namespace cub
