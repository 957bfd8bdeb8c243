#include "config/service_assets.h"

#include <system_error>

#include "platform/core/log.h"
#include "platform/storage/assets.h"

namespace cub {

std::optional<std::string> LoadServiceAsset(std::string_view path) {
  auto file = eng::Assets::Find(path);
  if (!file) {
    eng::Log::Warning("Configuration asset missing: {}", path);
    return std::nullopt;
  }
  std::error_code ec;
  const auto size = std::filesystem::file_size(*file, ec);
  if (ec || size > kMaxServiceAssetBytes) {
    eng::Log::Warning("Configuration asset {} is unreadable or larger than {} bytes", path, kMaxServiceAssetBytes);
    return std::nullopt;
  }
  return eng::Assets::LoadText(path);
}

}  // namespace cub
