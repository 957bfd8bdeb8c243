#pragma once
// The art gallery (`cubrescue --gallery`): every generated picture on one screen with its name,
// a line of Latin and Chinese text, and every sound played in turn with its name shown, so a
// person can review the game's art and sound.
namespace cub {

/// Registers the scene "gallery".
void RegisterGalleryScene();
inline constexpr const char* kGallerySceneName = "gallery";

}  // namespace cub
