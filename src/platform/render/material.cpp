/*
 * Keeps a material's values in two maps keyed by property id, one for floats and one for vectors,
 * with colours stored as vectors.
 */
#include "platform/render/material.h"

namespace eng {

// Ids count up from 1 in the order names are first asked for, so they hold only within one
// process. Asking HasProperty about a new name also allots it an id.
int Material::PropertyToID(std::string_view name) {
  static std::map<std::string, int, std::less<>> ids;
  auto it = ids.find(name);
  if (it != ids.end()) return it->second;
  int id = int(ids.size()) + 1;
  ids.emplace(std::string(name), id);
  return id;
}

void Material::SetFloat(int id, float v) { floats_[id] = v; }
float Material::GetFloat(int id, float def) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? def : it->second;
}
void Material::SetVector(int id, Vec4 v) { vectors_[id] = v; }
Vec4 Material::GetVector(int id, Vec4 def) const {
  auto it = vectors_.find(id);
  return it == vectors_.end() ? def : it->second;
}
Color Material::GetColor(std::string_view name, Color def) const {
  Vec4 v = GetVector(name, {def.r, def.g, def.b, def.a});
  return {v.x, v.y, v.z, v.w};
}
bool Material::HasProperty(std::string_view name) const {
  int id = PropertyToID(name);
  return floats_.contains(id) || vectors_.contains(id);
}

}  // namespace eng
