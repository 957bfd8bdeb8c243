#pragma once
// Event parameters as the stand-in SDKs take them: string pairs in insertion order.
#include <string>
#include <utility>
#include <vector>

namespace eng {

using SdkParams = std::vector<std::pair<std::string, std::string>>;

}  // namespace eng
