#pragma once
// Application and device services: data folder, language, version, model, operating system,
// device identifier, quit request, target frame rate, and the pause/focus flags the loop keeps.
// Main thread only.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/language.h"

namespace eng {

class Device {
 public:
  /// The per-user data folder: the override if set, else $XDG_DATA_HOME/cubrescue, else
  /// ~/.local/share/cubrescue. Created on first use.
  static const std::filesystem::path& DataFolder();
  /// Replaces the data folder (--data-dir); created on first use.
  static void SetDataFolder(std::filesystem::path folder);
  /// The per-user data folder of a program named `name` ($XDG_DATA_HOME/name, else
  /// ~/.local/share/name, else ./name-data without a home folder), for the game's tools.
  /// Not created here.
  static std::filesystem::path UserDataFolder(const std::string& name);
  /// The per-user cache folder for what can be made again: $XDG_CACHE_HOME/cubrescue, else
  /// ~/.cache/cubrescue; empty when there is no home folder. Not created here.
  static std::filesystem::path CacheFolder();

  /// The device language: the override if set, else from the locale environment.
  static SystemLanguage Language();
  /// Forces the language (tests, a language switch); nullopt returns to the environment.
  static void SetLanguageOverride(std::optional<SystemLanguage> language);

  /// The application version ("0.1.0"), from the build.
  static std::string ApplicationVersion();
  /// "Desktop <machine>", e.g. "Desktop x86_64".
  static std::string DeviceModel();
  /// "<system> <release> <machine>", e.g. "Linux 6.1.0-18-amd64 x86_64".
  static std::string OperatingSystem();
  /// The installation's identifier, kept in "device_id" in the data folder (made on first use).
  static const std::string& DeviceId();

  /// Asks the loop to end after the current frame.
  static void Quit();
  static bool QuitRequested();

  /// Frames per second the loop aims at; default 60 (a value of 0 or less leaves the choice to
  /// the loop).
  static int TargetFrameRate();
  static void SetTargetFrameRate(int framesPerSecond);

  /// Set by the loop when the application is paused or resumed; default not paused.
  static void SetPaused(bool paused);
  static bool IsPaused();
  /// Set by the loop when the window gains or loses focus; default focused.
  static void SetFocused(bool focused);
  static bool HasFocus();

  /// Back to the start-up state: no overrides, no cached identifier, flags at their defaults.
  static void Reset();
};

}  // namespace eng
