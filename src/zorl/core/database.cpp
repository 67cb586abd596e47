/*
 * Keeps a two-level map in one service, reached by all functions here. Reading and removing check
 * for presence first and throw with the missing name, while `Set` creates the domain or overwrites
 * the value.
 */
#include "zorl/core/database.h"

#include <map>
#include <stdexcept>

#include "engine/base/service.h"

namespace Zorl::CoreModule::Database {
namespace {

struct Domains : std::map<std::string, std::map<std::string, std::any>> {};

void CheckFound(bool isFound, const std::string& name) {
  if (!isFound) throw std::out_of_range('"' + name + "\" not found.");
}

}  // namespace

void Set(const std::string& domain, const std::string& key, std::any value) {
  Service<Domains>()[domain][key] = std::move(value);
}

std::any Get(const std::string& domain, const std::string& key) {
  CheckFound(Contains(domain), domain);
  CheckFound(Contains(domain, key), domain + '.' + key);
  // The checks above must come first, since `[]` would insert an empty entry for a missing name.
  return Service<Domains>()[domain][key];
}

void Remove(const std::string& domain) { CheckFound(Service<Domains>().erase(domain) > 0, domain); }

void Remove(const std::string& domain, const std::string& key) {
  CheckFound(Contains(domain, key), domain + '.' + key);
  Service<Domains>()[domain].erase(key);
}

bool Contains(const std::string& domain) { return Service<Domains>().contains(domain); }

bool Contains(const std::string& domain, const std::string& key) {
  // The first test also keeps `[]` from creating the domain during a mere query.
  return Contains(domain) && Service<Domains>()[domain].contains(key);
}

}  // namespace Zorl::CoreModule::Database
