#pragma once
// What a game's editor would hold: templates (prefabs) by asset path and scenes by name, each a
// C++ builder function. Registration is process-wide; content registers once at start-up.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Object;
class World;

class Templates {
 public:
  /// Builds the template's root object (and its children and components) in world.
  using Builder = std::function<Object&(World&)>;
  static void Register(std::string path, Builder b);
  static const Builder* Find(std::string_view path);
  static std::vector<std::string> Paths();
};

class Scenes {
 public:
  /// Creates the scene's objects in world.
  using Builder = std::function<void(World&)>;
  static void Register(std::string name, Builder b);
  static const Builder* Find(std::string_view name);
};

}  // namespace eng
