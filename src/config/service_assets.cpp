/*
 * Loads a service's configuration text through the asset store, under the shared size cap.
 */
#include "config/service_assets.h"

#include "platform/storage/assets.h"

namespace cub {

std::optional<std::string> LoadServiceAsset(std::string_view path) {
  return eng::Assets::LoadText(path, kMaxServiceAssetBytes);
}

}  // namespace cub
