#pragma once

#include <any>
#include <string>

/// Values of any type under a domain and a key, for this run only. What is not there throws `std::out_of_range`.
namespace Zorl::CoreModule::Database {

void Set(const std::string& domain, const std::string& key, std::any value);
std::any Get(const std::string& domain, const std::string& key);
void Remove(const std::string& domain);
/// The domain stays, even without keys.
void Remove(const std::string& domain, const std::string& key);
bool Contains(const std::string& domain);
bool Contains(const std::string& domain, const std::string& key);

}  // namespace Zorl::CoreModule::Database
