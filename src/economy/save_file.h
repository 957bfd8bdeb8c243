#pragma once
// The save file "save.json": one JSON object {"levels": [{"highestScore": 0, "gift": true}, ...]}
// where entry i holds level i + 1. Written compact, fields in this order, as the engine's JSON
// writer does; read like its reader does (fields it finds are taken, missing ones keep their
// defaults, unknown keys are ignored).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cub {

/// One level's record.
struct DataLevel {
  int highestScore = 0;  // best score shown on the level start panel
  bool gift = true;      // the level's gift box is still closed
  bool operator==(const DataLevel&) const = default;
};

/// The file's root.
struct CustomLevelsData {
  std::vector<DataLevel> levels;
};

/// A save file larger than this is not read (it cannot be ours: a record is about 35 bytes).
inline constexpr std::size_t kMaxSaveFileBytes = 8u << 20;

/// The file's text for the records.
std::string EncodeSaveFile(const CustomLevelsData& data);
/// The records of a file's text; nullopt with `why` set when the text is not a JSON object or
/// "levels" is not a list of objects. A field of the wrong type reads as its default.
std::optional<CustomLevelsData> DecodeSaveFile(std::string_view text, std::string* why = nullptr);

}  // namespace cub
