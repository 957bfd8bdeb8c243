#pragma once
// The audio mixer: groups with a volume in decibels ("Master", "Sound", "Music"; every group
// feeds "Master") and exposed parameters bound to group volumes. The game sets the parameter
// "soundVolume" to 1 (on) or -80 (off); -80 dB and below is silence.
#include <map>
#include <string>
#include <string_view>

namespace eng {

class AudioMixer {
 public:
  AudioMixer();
  /// Sets an exposed parameter (decibels); false for an unknown name (a warning).
  bool SetFloat(std::string_view name, float decibels);
  /// Reads an exposed parameter into value; false for an unknown name.
  bool GetFloat(std::string_view name, float& value) const;
  /// Exposes a group's volume under a parameter name.
  void Expose(std::string parameter, std::string group);
  /// Linear gain of a group including the master's (0 for -80 dB or less).
  float GroupGain(std::string_view group) const;
  /// Bumps whenever a volume changes (sources re-apply their gain).
  unsigned version() const { return version_; }

  static float DecibelsToGain(float db);
  static constexpr float kSilentDecibels = -80;

 private:
  std::map<std::string, float, std::less<>> groupDb_;
  std::map<std::string, std::string, std::less<>> exposed_;
  unsigned version_ = 0;
};

}  // namespace eng
