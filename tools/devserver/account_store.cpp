/*
 * Keeps the accounts in memory and rewrites the whole JSON file after each registration. The
 * constructor fills the list, Create appends to it, and Check looks a name up and verifies the
 * password. One mutex guards the list and the id counter once the store is built.
 */
#include "account_store.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/storage/data_files.h"

namespace devserver {

AccountStore::AccountStore(std::filesystem::path file) : file_(std::move(file)) {
  auto text = eng::ReadFile(file_);
  // No text means a fresh start: the store stays empty but counts as loaded, with ids from 1.
  if (!text) return;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("users") || !j["users"].is_array()) {
    loaded_ = false;
    return;
  }
  nextId_ = j.value("nextId", 1);
  for (const auto& u : j["users"]) {
    Account a;
    a.id = u.value("id", 0);
    a.name = u.value("name", "");
    a.password.saltHex = u.value("salt", "");
    a.password.hashHex = u.value("hash", "");
    a.password.iterations = u.value("iterations", 0);
    accounts_.push_back(std::move(a));
  }
}

AccountStore::Created AccountStore::Create() {
  std::lock_guard lock(mutex_);
  Created c;
  c.password = RandomHex(12);
  c.account.id = nextId_++;
  // Id 7 gives "guest7" followed by six random hex digits.
  c.account.name = "guest" + std::to_string(c.account.id) + RandomHex(3);
  c.account.password = HashPassword(c.password);
  accounts_.push_back(c.account);
  Save();
  return c;
}

std::optional<Account> AccountStore::Check(const std::string& name, const std::string& password) const {
  std::optional<Account> found;
  {
    // The match is copied out so that the slow password derivation runs without the lock.
    std::lock_guard lock(mutex_);
    for (const auto& a : accounts_)
      if (a.name == name) found = a;
  }
  if (found && VerifyPassword(password, found->password)) return found;
  return std::nullopt;
}

std::size_t AccountStore::size() const {
  std::lock_guard lock(mutex_);
  return accounts_.size();
}

// Takes no lock itself: the caller must already hold mutex_, which is not recursive.
bool AccountStore::Save() const {
  nlohmann::json users = nlohmann::json::array();
  for (const auto& a : accounts_)
    users.push_back({{"id", a.id}, {"name", a.name}, {"salt", a.password.saltHex}, {"hash", a.password.hashHex},
                     {"iterations", a.password.iterations}});
  nlohmann::json j{{"nextId", nextId_}, {"users", users}};
  if (!eng::WriteFileAtomic(file_, j.dump(1))) return false;
  ::chmod(file_.c_str(), 0600);
  return true;
}

}  // namespace devserver
