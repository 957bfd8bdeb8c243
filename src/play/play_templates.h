#pragma once
// The template paths that play instantiates itself (the field's are in
// field/field_templates.h). The content registers its builders under these constants.
namespace cub {

inline constexpr const char* kFireEffect = "Effects/Prefabs/fireEffect";      // FIRE blast, radius 2
inline constexpr const char* kTripleEffect = "Effects/Prefabs/tripleEffect";  // TRIPLE blast, radius 1
inline constexpr const char* kAimDotTemplate = "Launcher/AimDot";             // one dot of the aim line
inline constexpr const char* kRainbowEffect = "Particles/Rainbow";            // on the rainbow launcher bubble

}  // namespace cub
