#pragma once
// The settings file format: one JSON object, each key mapping to {"type": "int"|"float"|"string",
// "value": ...}, so that a value comes back with the type it was written with. Floats are
// written in their shortest round-trip form; non-finite floats as "nan", "inf", "-inf".
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace eng::settings_codec {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

/// Text of the file for these values (keys sorted, so equal stores give equal files).
std::string Encode(const Values& values);

struct Decoded {
  bool complete = false;  ///< The text was one whole JSON object.
  Values values;          ///< Every well-formed entry read, also those before a tear.
  int skipped = 0;        ///< Entries present but malformed (bad type tag or value).
};

/// Reads a settings file; a torn or damaged text still yields the entries before the damage.
Decoded Decode(std::string_view text);

}  // namespace eng::settings_codec
