#pragma once
// The configuration assets of the services are small JSON texts; reading is capped so that a
// wrong file laid over the assets cannot fill memory.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cub {

inline constexpr std::size_t kMaxServiceAssetBytes = 256 * 1024;

/// The asset's text, or nullopt (a log line naming it) when it is missing, unreadable or
/// larger than the cap.
std::optional<std::string> LoadServiceAsset(std::string_view path);

}  // namespace cub
