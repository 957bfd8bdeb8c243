#pragma once
// The installation's device identifier: 32 lower-case hex characters, made once from the
// operating system's entropy (not the game's seeded random source) and kept in a file.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

/// True for exactly 32 characters 0-9a-f.
bool IsDeviceId(std::string_view text);

/// A fresh identifier from std::random_device.
std::string NewDeviceId();

/// The identifier stored in `file`; when the file is missing or damaged (a warning), a new
/// one is made and written there. A failed write still returns the new identifier.
std::string LoadOrCreateDeviceId(const std::filesystem::path& file);

}  // namespace eng
