#pragma once
// The template paths the field instantiates, one constant each. The content registers its
// builders under these same constants (content/templates_field.cpp, templates_effects.cpp,
// templates_launcher.cpp); a test checks that every path the game instantiates is registered.
namespace cub {

inline constexpr const char* kBallTemplate = "ball";                       // a bubble
inline constexpr const char* kCellTemplate = "Prefabs/Mesh";               // a grid cell
inline constexpr const char* kPopupScoreTemplate = "Prefabs/PopupScore";   // a floating score
inline constexpr const char* kCubTemplate = "Prefabs/Cub";                 // a freed cub
inline constexpr const char* kPopEffect = "Effects/Prefabs/putongpaopao";         // ordinary pop
inline constexpr const char* kRainbowPopEffect = "Effects/Prefabs/caihongpaopao"; // rainbow pop
inline constexpr const char* kLightningEffect = "Effects/Prefabs/shandianpaopao1"; // lightning flash
inline constexpr const char* kWaterEffect = "Effects/Prefabs/waterEffect";  // a water wave cell
inline constexpr const char* kLeafEffect = "Effects/Prefabs/leafEffect";    // a leaf of the plant

}  // namespace cub
