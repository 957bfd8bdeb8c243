#pragma once
// A material: a shader name and named values the game sets on it ("_Step" of the scene mask,
// "_Center" and "_Silder" of the tutorial mask). Property names map to ids once, as the common
// engines' shader property ids do. Backends read the values of the shaders they know.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace eng {

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

class Material {
 public:
  explicit Material(std::string shader = "Sprites/Default") : shader_(std::move(shader)) {}
  const std::string& shader() const { return shader_; }

  /// Process-wide id of a property name.
  static int PropertyToID(std::string_view name);

  void SetFloat(int id, float v);
  void SetFloat(std::string_view name, float v) { SetFloat(PropertyToID(name), v); }
  /// The value, or def when never set.
  float GetFloat(int id, float def = 0) const;
  float GetFloat(std::string_view name, float def = 0) const { return GetFloat(PropertyToID(name), def); }
  void SetVector(int id, Vec4 v);
  void SetVector(std::string_view name, Vec4 v) { SetVector(PropertyToID(name), v); }
  Vec4 GetVector(int id, Vec4 def = {}) const;
  Vec4 GetVector(std::string_view name, Vec4 def = {}) const { return GetVector(PropertyToID(name), def); }
  void SetColor(std::string_view name, Color c) { SetVector(name, {c.r, c.g, c.b, c.a}); }
  Color GetColor(std::string_view name, Color def = Color::White()) const;
  bool HasProperty(std::string_view name) const;

 private:
  std::string shader_;
  std::map<int, float> floats_;
  std::map<int, Vec4> vectors_;
};

}  // namespace eng
