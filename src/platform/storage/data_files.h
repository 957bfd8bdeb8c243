#pragma once
// Whole-file reads and crash-safe writes for the files the game keeps in its data folder
// (settings, "save.json", "device_id"). Paths are full paths; callers join them to the data folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

/// The whole contents of a file, or nullopt when it is missing or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Replaces `path` with `bytes` so that a crash at any moment leaves the old or the new file,
/// never a mix: writes "<path>.tmp", flushes and fsyncs it, renames it over `path`, fsyncs the
/// folder. Creates the parent folder if needed. Returns false (with an error line) on failure.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

/// The same, but the file being replaced is first renamed to `backup`, so the previous good
/// version survives even if the new one is later found damaged.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes,
                     const std::filesystem::path& backup);

/// Renames a damaged file to "<path>.corrupt-<n>" (first free n from 1) and returns the new
/// name, or nullopt if it could not be moved.
std::optional<std::filesystem::path> SetAsideCorrupt(const std::filesystem::path& path);

/// `path` with `suffix` appended to its file name ("a/s.json" + ".bak" = "a/s.json.bak").
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix);

}  // namespace eng
