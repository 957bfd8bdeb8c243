#pragma once
// The request URL of the back-end protocol: base + "/" + script + "?" + key=value&... in
// parameter order. Values go out percent-encoded (a device model's space, an "&" or "=" cannot
// split the query); signatures are made over the plain values, before encoding.
#include <string>
#include <string_view>
#include <vector>

#include "config/game_utils.h"

namespace cub {

/// The URL to send.
std::string BuildQueryUrl(std::string_view base, std::string_view script, const OrderedStringMap& params);
/// The same URL for the log, with the values of the hidden keys left out ("password=").
std::string BuildLoggedQueryUrl(std::string_view base, std::string_view script, const OrderedStringMap& params,
                                const std::vector<std::string>& hiddenKeys);

}  // namespace cub
