#pragma once
// A throwaway self-signed certificate for 127.0.0.1, written to a temporary folder, for a TLS
// server in a test.
#include <filesystem>
#include <string>

namespace test {

struct TlsFiles {
  std::filesystem::path cert, key;
};

TlsFiles MakeSelfSignedCertificate();

}  // namespace test
