// The window's renderer choice without a display: when GL would be a software one, from the
// LIBGL_ALWAYS_SOFTWARE variable and the device nodes of the DRI folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/gl_probe.h"

namespace {
namespace fs = std::filesystem;

struct Case {
  const char* name;
  const char* libglAlwaysSoftware;  // null: unset
  std::vector<std::string> nodes;   // files in the DRI folder; {"-"}: no folder at all
  bool software;
};

class SoftwareGl : public testing::TestWithParam<Case> {};

TEST_P(SoftwareGl, FromTheEnvironmentAndTheDeviceNodes) {
  const Case& c = GetParam();
  const fs::path dri = fs::temp_directory_path() / ("cr_gl_probe_" + std::string(c.name) + "_" + std::to_string(::getpid()));
  fs::remove_all(dri);
  if (c.nodes != std::vector<std::string>{"-"}) {
    fs::create_directories(dri);
    for (const std::string& n : c.nodes) std::ofstream(dri / n) << "";
  }
  const auto why = eng::SoftwareOnlyGlFrom(c.libglAlwaysSoftware, dri.string());
  EXPECT_EQ(why.has_value(), c.software) << why.value_or("");
  if (why) {
    EXPECT_FALSE(why->empty());
  }
  fs::remove_all(dri);
}

const Case kCases[] = {
    {"RenderNode", nullptr, {"card0", "renderD128"}, false},
    {"OnlyACardNode", nullptr, {"card0"}, true},  // a display controller without a render engine
    {"EmptyFolder", nullptr, {}, true},
    {"NoFolder", nullptr, {"-"}, true},
    {"AskedForSoftware", "1", {"card0", "renderD128"}, true},
    {"AskedWithAWord", "Yes", {"renderD128"}, true},
    {"AskedAsTrue", "TRUE", {"renderD128"}, true},
    {"SwitchedOff", "0", {"renderD128"}, false},
    {"SwitchedOffAsFalse", "false", {"renderD128"}, false},
    {"EmptyValue", "", {"renderD128"}, false},
};
INSTANTIATE_TEST_SUITE_P(Gl, SoftwareGl, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
