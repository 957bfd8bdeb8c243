#pragma once
// Sound clips: PCM made at start-up, shared by name. Backends convert a clip to their device
// format the first time they play it (keyed by its id).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/bitmap.h"

namespace eng {

class World;

struct AudioClip {
  std::uint32_t id = 0;  // unique in the process
  std::string name;
  SoundData data;
  /// Seconds.
  float length() const { return data.Seconds(); }
};

using ClipHandle = std::shared_ptr<const AudioClip>;

/// Clips by name; shared by every world of the process (attach the same instance).
class AudioClipLibrary {
 public:
  /// Adds or replaces a clip.
  ClipHandle Add(std::string name, SoundData data);
  /// The clip, or null with a warning naming it.
  ClipHandle Find(std::string_view name) const;
  bool Contains(std::string_view name) const;
  /// Names in the order they were added.
  const std::vector<std::string>& Names() const { return order_; }
  std::size_t Count() const { return order_.size(); }
  /// The library attached to the world, or null.
  static AudioClipLibrary* Of(const World& w);

 private:
  std::map<std::string, ClipHandle, std::less<>> byName_;
  std::vector<std::string> order_;
};

}  // namespace eng
