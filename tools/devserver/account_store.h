#pragma once
// The reference server's accounts, kept in a JSON file (owner-only) with salted password hashes.
// Thread-safe: the HTTP handlers run on a pool.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "password_hash.h"

namespace devserver {

struct Account {
  int id = 0;
  std::string name;
  PasswordHash password;
};

class AccountStore {
 public:
  /// Loads file when it exists (a damaged file is refused: the server does not start over it).
  explicit AccountStore(std::filesystem::path file);
  bool loaded() const { return loaded_; }

  struct Created { Account account; std::string password; };
  /// A new account with a random name suffix and password, saved at once.
  Created Create();
  /// The account named name whose password is password.
  std::optional<Account> Check(const std::string& name, const std::string& password) const;
  std::size_t size() const;

 private:
  bool Save() const;

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  std::vector<Account> accounts_;
  int nextId_ = 1;
  bool loaded_ = true;
};

}  // namespace devserver
