#pragma once
// Whether the GL a window would get draws on the processor, found without loading GL (loading
// Mesa's software GL is the cost the answer is there to avoid).
#include <optional>
#include <string>

struct SDL_Window;

namespace eng {

/// Why the GL of this window would be a software one, or nothing when it may run on a graphics
/// card: GL asked for software (LIBGL_ALWAYS_SOFTWARE), no graphics card's render node in
/// /dev/dri, or an X server without direct rendering (neither DRI3 nor DRI2: Xvfb, most VNC
/// servers), where GLX falls back to software.
std::optional<std::string> SoftwareOnlyGl(SDL_Window* window);

/// The part of SoftwareOnlyGl that reads no display: the environment's LIBGL_ALWAYS_SOFTWARE
/// value (null when unset) and the names of the device nodes in the DRI folder.
std::optional<std::string> SoftwareOnlyGlFrom(const char* libglAlwaysSoftware, const std::string& driFolder);

}  // namespace eng
