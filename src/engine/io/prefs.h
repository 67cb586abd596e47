#pragma once

#include <functional>
#include <string>

/// The stored settings of this device. Each change is on disk when the call returns.
/// A key that is missing, or holds something that does not read as the kind asked for, gives the fallback.
namespace Prefs {

bool HasKey(const std::string& key);
std::string GetString(const std::string& key, const std::string& fallback = "");
int GetInt(const std::string& key, int fallback = 0);
float GetFloat(const std::string& key, float fallback = 0);

void SetString(const std::string& key, const std::string& value);
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void DeleteKey(const std::string& key);
void DeleteAll();

/// Called after a change could not be written, as on a full or read-only disk: it lasts for this run only, and the
/// user must be told. Replaces the earlier handler.
void OnWriteFailed(std::function<void()> handler);

}  // namespace Prefs
