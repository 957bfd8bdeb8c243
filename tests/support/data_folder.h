#pragma once
// A test's own data folder for the game: the stored settings (settings.json), the save file,
// the device files and the event log all live there, never in the user's data folder.
//
//   test::UseDataFolder(folder / "data");   // before the world is made
#include <filesystem>

#include "platform/device/device.h"
#include "platform/storage/settings.h"

namespace test {

inline void UseDataFolder(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  eng::Device::SetDataFolder(folder);
  eng::Settings::Open(folder / "settings.json");
}

}  // namespace test
