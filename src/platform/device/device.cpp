/*
 * Answers the static Device calls from one record that lives as long as the process, filled from
 * the environment and the operating system. The data folder and the identifier are resolved on
 * first request and then kept; the identifier's file lies in that folder, so asking for the
 * identifier resolves and creates the folder too. Setting another folder drops both cached values.
 * The quit, pause, focus and frame rate values are plain storage here.
 */
#include "platform/device/device.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/log.h"
#include "platform/device/device_id.h"

#ifndef CUBRESCUE_VERSION
#define CUBRESCUE_VERSION "0.0.0"
#endif

namespace eng {
namespace {

namespace fs = std::filesystem;

struct DeviceState {
  std::optional<fs::path> dataFolderOverride;
  fs::path dataFolder;  // resolved and created; empty until first use
  std::optional<SystemLanguage> language;
  std::string deviceId;  // empty until first use
  bool quitRequested = false;
  int targetFrameRate = 60;
  bool paused = false;
  bool focused = true;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
DeviceState& D() {
  static DeviceState state;
  return state;
}

// An empty HOME counts as unset, and the password database is asked next. The result is an empty
// path when both give nothing, so callers test for that before appending to it.
fs::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

utsname Uname() {
  // Zeroed so that the fields are terminated strings even if uname fails without filling them.
  utsname info{};
  if (::uname(&info) != 0) Log::Warning("uname failed; device texts are incomplete");
  return info;
}

}  // namespace

fs::path Device::UserDataFolder(const std::string& name) {
  // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / name;
  const fs::path home = HomeFolder();
  if (!home.empty()) return home / ".local" / "share" / name;
  Log::Warning("No home folder; keeping data in ./{}-data", name);
  return fs::path(name + "-data");
}

// The reference points at the cached value, which SetDataFolder and Reset empty in place; a caller
// that needs the path beyond that copies it.
const fs::path& Device::DataFolder() {
  auto& d = D();
  if (d.dataFolder.empty()) {
    d.dataFolder = d.dataFolderOverride ? *d.dataFolderOverride : UserDataFolder("cubrescue");
    std::error_code ec;
    // Asked before create_directories, since afterwards the folder would exist either way and a
    // new one could not be told from an old one.
    const bool existed = fs::exists(d.dataFolder, ec);
    fs::create_directories(d.dataFolder, ec);
    if (ec) Log::Error("Cannot create the data folder {}: {}", d.dataFolder.string(), ec.message());
    // The folder holds the account record: a folder made here is its owner's only. A folder
    // that already existed keeps the mode its owner gave it, and parents keep theirs.
    else if (!existed) fs::permissions(d.dataFolder, fs::perms::owner_all, fs::perm_options::replace, ec);
  }
  return d.dataFolder;
}

fs::path Device::CacheFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "cubrescue";
  const fs::path home = HomeFolder();
  return home.empty() ? fs::path() : home / ".cache" / "cubrescue";
}

void Device::SetDataFolder(fs::path folder) {
  auto& d = D();
  d.dataFolderOverride = std::move(folder);
  d.dataFolder.clear();
  d.deviceId.clear();  // the identifier belongs to the folder it is stored in
}

SystemLanguage Device::Language() {
  return D().language ? *D().language : LanguageFromEnvironment();
}

void Device::SetLanguageOverride(std::optional<SystemLanguage> language) { D().language = language; }

std::string Device::ApplicationVersion() { return CUBRESCUE_VERSION; }

std::string Device::DeviceModel() { return std::string("Desktop ") + Uname().machine; }

std::string Device::OperatingSystem() {
  const utsname info = Uname();
  return std::string(info.sysname) + " " + info.release + " " + info.machine;
}

const std::string& Device::DeviceId() {
  auto& d = D();
  if (d.deviceId.empty()) d.deviceId = LoadOrCreateDeviceId(DataFolder() / "device_id");
  return d.deviceId;
}

void Device::Quit() {
  Log::Debug("Quit requested");
  D().quitRequested = true;
}

bool Device::QuitRequested() { return D().quitRequested; }

int Device::TargetFrameRate() { return D().targetFrameRate; }
void Device::SetTargetFrameRate(int framesPerSecond) { D().targetFrameRate = framesPerSecond; }

void Device::SetPaused(bool paused) { D().paused = paused; }
bool Device::IsPaused() { return D().paused; }
void Device::SetFocused(bool focused) { D().focused = focused; }
bool Device::HasFocus() { return D().focused; }

// Clears memory only: the identifier file stays on disk, and DeviceId reads it again if the folder
// resolves to the same place.
void Device::Reset() { D() = DeviceState{}; }

}  // namespace eng
