#include "platform/storage/settings_codec.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace eng::settings_codec {
namespace {

using nlohmann::json;

// A float as the double whose shortest text is the float's shortest text, so the file reads
// "0.1" and not "0.10000000149011612".
// The shortest texts come from fmt and are read back with the C library's correctly rounded
// strtod/strtof (the program never changes the C locale), because the browser build's library
// has no floating-point to_chars/from_chars; both builds write the same bytes.
json FloatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  const std::string text = fmt::format("{}", f);
  return std::strtod(text.c_str(), nullptr);
}

// Back through the double's shortest text: narrowing the double directly is off by one unit
// for a few floats (7.038531e-26 is one), where the double lands on a midpoint between floats.
std::optional<float> FloatFromJson(const json& v) {
  if (v.is_number()) {
    const double d = v.get<double>();
    const std::string text = fmt::format("{}", d);
    const float f = std::strtof(text.c_str(), nullptr);
    if (std::isinf(f) || (f == 0 && d != 0)) return std::nullopt;  // out of float range
    return f;
  }
  if (!v.is_string()) return std::nullopt;
  const auto& s = v.get_ref<const std::string&>();
  if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
  if (s == "inf") return std::numeric_limits<float>::infinity();
  if (s == "-inf") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

std::optional<int> IntFromJson(const json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  const auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(i);
}

std::optional<Value> EntryFromJson(const json& entry) {
  if (!entry.is_object()) return std::nullopt;
  const auto type = entry.find("type");
  const auto value = entry.find("value");
  if (type == entry.end() || value == entry.end() || !type->is_string()) return std::nullopt;
  const auto& name = type->get_ref<const std::string&>();
  if (name == "int") {
    if (auto i = IntFromJson(*value)) return Value{*i};
  } else if (name == "float") {
    if (auto f = FloatFromJson(*value)) return Value{*f};
  } else if (name == "string" && value->is_string()) {
    return Value{value->get<std::string>()};
  }
  return std::nullopt;
}

json EntryToJson(const Value& v) {
  struct Visitor {
    json operator()(int i) const { return {{"type", "int"}, {"value", i}}; }
    json operator()(float f) const { return {{"type", "float"}, {"value", FloatToJson(f)}}; }
    json operator()(const std::string& s) const { return {{"type", "string"}, {"value", s}}; }
  };
  return std::visit(Visitor{}, v);
}

// Collects the root object's entries as the parser meets them, so a text cut off half way
// still gives the entries before the cut. Each entry's value is built on its own and checked
// when it closes: the time is linear in the text (a filtering DOM parser re-walks the parent
// after every entry, which grows with the square of the key count).
class EntryCollector : public nlohmann::json_sax<json> {
 public:
  explicit EntryCollector(Decoded& out) : out_(out) {}

  bool RootWasObject() const { return rootIsObject_; }

  bool null() override { return Scalar(nullptr); }
  bool boolean(bool v) override { return Scalar(v); }
  bool number_integer(number_integer_t v) override { return Scalar(v); }
  bool number_unsigned(number_unsigned_t v) override { return Scalar(v); }
  bool number_float(number_float_t v, const string_t&) override { return Scalar(v); }
  bool string(string_t& v) override { return Scalar(std::move(v)); }
  bool binary(binary_t& v) override { return Scalar(json::binary(std::move(v))); }

  bool start_object(std::size_t) override { return Open(json::object()); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& k) override {
    if (open_.empty()) rootKey_ = std::move(k);
    else innerKey_ = std::move(k);
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // A value inside the root object: the whole entry when it is a scalar, else part of the
  // entry under construction.
  bool Scalar(json v) {
    if (!inRoot_) return false;  // a root that is not an object
    if (open_.empty()) {
      Finish(v);
      return true;
    }
    Insert(std::move(v));
    return true;
  }

  bool Open(json container) {
    if (!inRoot_) {
      if (rootIsObject_ || !container.is_object()) return false;  // a second root, or an array
      rootIsObject_ = inRoot_ = true;
      return true;
    }
    if (open_.empty()) {
      entry_ = std::move(container);
      open_.push_back(&entry_);
    } else {
      open_.push_back(Insert(std::move(container)));
    }
    return true;
  }

  bool Close() {
    if (open_.empty()) {
      inRoot_ = false;  // the root object ended
      return true;
    }
    open_.pop_back();
    if (open_.empty()) Finish(entry_);
    return true;
  }

  json* Insert(json v) {
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    json& slot = parent[innerKey_];
    slot = std::move(v);
    return &slot;
  }

  void Finish(const json& value) {
    if (auto v = EntryFromJson(value)) {
      out_.values.insert_or_assign(rootKey_, std::move(*v));
    } else {
      ++out_.skipped;
    }
  }

  Decoded& out_;
  bool rootIsObject_ = false;
  bool inRoot_ = false;
  std::string rootKey_;
  std::string innerKey_;
  json entry_;
  std::vector<json*> open_;  // containers of the entry being read, innermost last
};

}  // namespace

std::string Encode(const Values& values) {
  json root = json::object();
  for (const auto& [key, value] : values) root[key] = EntryToJson(value);
  // Text that is not valid UTF-8 cannot go into JSON as it is; replace the bad bytes rather
  // than fail the whole flush.
  return root.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

Decoded Decode(std::string_view text) {
  Decoded out;
  EntryCollector collector(out);
  const bool parsed = json::sax_parse(text.begin(), text.end(), &collector);
  out.complete = parsed && collector.RootWasObject();
  return out;
}

}  // namespace eng::settings_codec
