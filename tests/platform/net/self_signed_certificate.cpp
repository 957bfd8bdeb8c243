/*
 * Builds an RSA key and a certificate signed with that same key, then writes both as PEM files and
 * returns their paths. The folder is named after the process id, so a second call in one process
 * overwrites the first pair.
 */
#include "platform/net/self_signed_certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace test {

TlsFiles MakeSelfSignedCertificate() {
  const auto dir = std::filesystem::temp_directory_path() / ("cubrescue-tls-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  TlsFiles files{dir / "cert.pem", dir / "key.pem"};

  EVP_PKEY* key = EVP_RSA_gen(2048);
  X509* cert = X509_new();
  if (!key || !cert) throw std::runtime_error("no key");
  // The field counts from zero, so 2 means X.509 version 3.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  // Signing comes last because the signature covers the fields set above.
  X509_sign(cert, key, EVP_sha256());

  std::FILE* c = std::fopen(files.cert.c_str(), "wb");
  std::FILE* k = std::fopen(files.key.c_str(), "wb");
  if (!c || !k) throw std::runtime_error("cannot write the certificate");
  PEM_write_X509(c, cert);
  PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
  // Closing flushes the buffered PEM text, so the files are complete when the caller opens them.
  std::fclose(c);
  std::fclose(k);
  X509_free(cert);
  EVP_PKEY_free(key);
  return files;
}

}  // namespace test
