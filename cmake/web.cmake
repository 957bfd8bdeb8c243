# The browser build (emscripten), included by the top-level CMakeLists instead of the desktop
# package search. Its libraries are Debian's sources built by scripts/web-libraries into a
# prefix outside the repository; nothing here downloads anything (emscripten's ports are not
# used). Configure with `emcmake cmake -DCUBRESCUE_WEB_PREFIX=...`; scripts/web does it all.
set(CUBRESCUE_WEB_PREFIX "$ENV{HOME}/.cache/cubrescue-web/prefix" CACHE PATH
    "Where scripts/web-libraries installed the browser build's libraries")
if(NOT EXISTS "${CUBRESCUE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${CUBRESCUE_WEB_PREFIX}: run scripts/web-libraries first")
endif()
# The emscripten toolchain searches only its sysroot; the prefix is another root, searched
# first: the sysroot holds a placeholder SDL2 package that pulls in emscripten's SDL port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${CUBRESCUE_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${CUBRESCUE_WEB_PREFIX}")

set(CUBRESCUE_BENCH OFF CACHE BOOL "" FORCE)

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
# Only static builds exist here; the game's CMake names the plain targets.
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()

# libcrypto (MD5 for the back-end's signatures), built from Debian's OpenSSL source.
add_library(OpenSSL::Crypto STATIC IMPORTED)
set_target_properties(OpenSSL::Crypto PROPERTIES
  IMPORTED_LOCATION "${CUBRESCUE_WEB_PREFIX}/lib/libcrypto.a"
  INTERFACE_INCLUDE_DIRECTORIES "${CUBRESCUE_WEB_PREFIX}/include")
# The browser fetches through its own HTTP stack (platform/web); libcurl and the test server's
# library are not part of this build, and the sources that use them are left out of it.
add_library(CURL::libcurl INTERFACE IMPORTED)
add_library(PkgConfig::HTTPLIB INTERFACE IMPORTED)

# Wasm tail calls carry the coroutines' symmetric transfer (Chromium, Firefox and Safari have
# them). Exceptions are emscripten's JavaScript-based ones, not native wasm exceptions: the
# page's frame loop leaves main() by throwing a JavaScript exception past its frame, and with
# native wasm exceptions that runs main's destructors (the world and the platform would be
# gone before the first frame); the JavaScript-based ones pass it without cleaning up.
add_compile_options(-mtail-call -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call -fexceptions)

# The page's data holds the assets at /assets (see web_program.cmake), not at the source tree.
get_directory_property(defs COMPILE_DEFINITIONS)
list(FILTER defs EXCLUDE REGEX "^CUBRESCUE_SOURCE_DIR=")
list(APPEND defs "CUBRESCUE_SOURCE_DIR=\"/\"")
set_directory_properties(PROPERTIES COMPILE_DEFINITIONS "${defs}")

# The headers the browser's libc++ lacks (see the files).
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/cmake/web-include")
