// Which page origins the reference server lets read its answers (CORS): pages on this machine
// only, whatever their port.
#include <gtest/gtest.h>

#include "dev_server.h"

namespace {

TEST(LoopbackOrigin, OnlyPagesOnThisMachineAreAllowed) {
  struct Case { const char* origin; bool allowed; };
  const Case cases[] = {
      {"http://127.0.0.1:8000", true},   {"http://localhost:41234", true}, {"http://[::1]:5000", true},
      {"http://127.0.0.1", true},        {"http://localhost", true},
      {"", false},                       {"null", false},                  {"https://127.0.0.1:8000", false},
      {"http://127.0.0.1.example.com", false}, {"http://localhost.example.com:80", false},
      {"http://127.0.0.1:80a", false},   {"http://127.0.0.1:", false},      {"http://127.0.0.1:1234567", false},
      {"http://example.com", false},     {"http://127.0.0.2:80", false},
  };
  for (const Case& c : cases) EXPECT_EQ(devserver::IsLoopbackOrigin(c.origin), c.allowed) << c.origin;
}

}  // namespace
