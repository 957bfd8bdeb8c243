/*
 * Joins base, script and parameters into a request address, with one loop for both the sent and
 * the logged form.
 */
#include "backend/query_url.h"

#include <algorithm>

#include "platform/net/url_encoding.h"

namespace cub {

std::string BuildLoggedQueryUrl(std::string_view base, std::string_view script, const OrderedStringMap& params,
                                const std::vector<std::string>& hiddenKeys) {
  std::string url = std::string(base) + "/" + std::string(script) + "?";
  for (const auto& [key, value] : params) {
    const bool hidden = std::find(hiddenKeys.begin(), hiddenKeys.end(), key) != hiddenKeys.end();
    // A hidden key keeps its name: a=1 and a hidden password give "a=1&password=".
    url += eng::PercentEncode(key) + "=" + (hidden ? "" : eng::PercentEncode(value)) + "&";
  }
  // Without parameters the last character is the "?", which must stay.
  if (!params.empty()) url.pop_back();  // the last "&"
  return url;
}

std::string BuildQueryUrl(std::string_view base, std::string_view script, const OrderedStringMap& params) {
  return BuildLoggedQueryUrl(base, script, params, {});
}

}  // namespace cub
