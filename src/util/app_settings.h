#pragma once

#include <map>
#include <string>

#include "engine/base/service.h"

/// What differs between builds and deployments. The app fills it from the command line before anything else runs.
struct AppSettings {
  static AppSettings& Current() { return Service<AppSettings>(); }

  /// A named address, key or contact: `--set name=value` on the command line, else `fallback`.
  std::string Get(const std::string& name, std::string fallback = "") const {
    const auto entry = values.find(name);
    return entry == values.end() ? fallback : entry->second;
  }

  /// The channel that the phone reports, such as "own" or "Test".
  std::string channel = "own";
  /// Scheme, host and port, without a final slash. Every address that is not set by name is built on this one.
  std::string serverUrl;
  std::map<std::string, std::string> values;

  bool isStartNewGuide = true;
  bool isDebugLog = false;
  /// The about page's hidden switch, which turns on the testers' keys as well as the log; the log alone does not.
  bool isDebugSwitch = false;
  /// Run on the built-in bundles alone, without looking for updates.
  bool isLocalVersion = false;
  bool usesOfficialExam = false;
};
