#pragma once
// Percent-encoding of query values (RFC 3986): every byte but the unreserved A-Z a-z 0-9 - . _ ~
// goes out as %XX, so a space, "&", "=", "+" or a non-ASCII letter cannot change the query.
#include <string>
#include <string_view>

namespace eng {

/// value with every byte outside the unreserved set written as %XX (upper-case hex).
std::string PercentEncode(std::string_view value);

}  // namespace eng
