#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Logs and records the exception that is being handled. Call it from a catch block, on the main thread.
void ReportCaughtException(std::string_view where);

/// Runs a handler so that its failure cannot end the app. False if it threw.
template <class Action>
bool Guard(std::string_view where, Action&& action) {
  try {
    action();
    return true;
  } catch (...) {
    ReportCaughtException(where);
    return false;
  }
}

/// What the guard has caught since the last call. Tests and the driver fail on anything left here.
std::vector<std::string> TakeCaughtExceptions();
