/*
 * Looks for signs that GL would be drawn in software and returns the first reason found. On
 * desktop Linux, SoftwareOnlyGl asks the X server when X11 support is built in, then passes the
 * environment value and device folder to SoftwareOnlyGlFrom; on other platforms it returns
 * nothing.
 */
#include "platform/sdl/gl_probe.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#if defined(CUBRESCUE_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#endif

namespace eng {
namespace {

// Mesa reads its boolean variables this way: "1", "true" or "yes" (any case) switch them on.
bool MesaTrue(std::string_view v) {
  // Just v is lowered, so w must be lower case. The cast matters because tolower is undefined for
  // negative char values.
  auto is = [v](std::string_view w) {
    if (v.size() != w.size()) return false;
    for (std::size_t i = 0; i < v.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(v[i])) != w[i]) return false;
    return true;
  };
  return is("1") || is("true") || is("yes");
}

#if defined(CUBRESCUE_X11)
bool XServerRendersDirectly(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL requires the version to be filled in before SDL_GetWindowWMInfo is called.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return true;  // not X11: nothing to ask
  int opcode = 0, event = 0, error = 0;
  Display* d = info.info.x11.display;
  return XQueryExtension(d, "DRI3", &opcode, &event, &error) || XQueryExtension(d, "DRI2", &opcode, &event, &error);
}
#endif

}  // namespace

std::optional<std::string> SoftwareOnlyGlFrom(const char* libglAlwaysSoftware, const std::string& driFolder) {
  if (libglAlwaysSoftware && MesaTrue(libglAlwaysSoftware)) return "LIBGL_ALWAYS_SOFTWARE is set";
  std::error_code ec;
  // The error_code overloads do not throw: a missing folder ends the loop and counts as having no
  // card. The name test is a prefix match, so "renderD128" counts and "card0" does not.
  for (std::filesystem::directory_iterator it(driFolder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().rfind("renderD", 0) == 0) return std::nullopt;
  return "no graphics card in " + driFolder;
}

std::optional<std::string> SoftwareOnlyGl([[maybe_unused]] SDL_Window* window) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)
#if defined(CUBRESCUE_X11)
  if (window && !XServerRendersDirectly(window)) return "the X server has no direct rendering";
#endif
  if (auto why = SoftwareOnlyGlFrom(std::getenv("LIBGL_ALWAYS_SOFTWARE"), "/dev/dri")) return why;
#endif
  return std::nullopt;
}

}  // namespace eng
