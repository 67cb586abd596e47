/*
 * Declares the command-line options and binds them to the fields of one `AppOptions`. Adding them
 * reads nothing: values arrive when the caller parses, so a default stays wherever its option is
 * absent, and `options` must outlive the parse. A malformed size or assignment throws a CLI
 * validation error.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

namespace {

glm::ivec2 ParseSize(const std::string& text) {
  constexpr int kShortestSide = 200, kLongestSide = 8192;
  glm::ivec2 size;
  char surplus;
  // The third conversion catches trailing text: "540x960" converts two values and passes,
  // "540x960p" converts three and fails. Five characters a side keep the numbers within an int. A
  // side out of range changes under the clamp, so 100x960 becomes 200x960 and is refused.
  if (std::sscanf(text.c_str(), "%5dx%5d%c", &size.x, &size.y, &surplus) != 2 ||
      glm::clamp(size, kShortestSide, kLongestSide) != size) {
    throw CLI::ValidationError("--size", "expected a size such as 540x960");
  }
  return size;
}

void Set(AppSettings& settings, const std::string& assignment) {
  // Splits at the first "=", so a value may contain more of them: "a=b=c" stores "b=c" under "a".
  // A repeated name keeps its last value.
  const size_t equals = assignment.find('=');
  if (equals == assignment.npos) throw CLI::ValidationError("--set", "expected NAME=VALUE");
  settings.values[assignment.substr(0, equals)] = assignment.substr(equals + 1);
}

}  // namespace

void AddAppOptions(CLI::App& commandLine, AppOptions& options) {
  AppSettings& settings = options.settings;
  commandLine.add_option("--data", options.engine.dataFolder, "Where settings, books and accounts are kept");
  commandLine.add_option("--content", options.engine.contentFolder, "The packed content");
  commandLine.add_option_function<std::string>(
      "--size", [&](const std::string& text) { options.engine.windowSize = ParseSize(text); },
      "The window, as 540x960");
  commandLine.add_option("--server", settings.serverUrl,
                         "Use this server, as http://host:port, instead of the embedded one");
  commandLine.add_option("--channel", settings.channel, "The build channel: own, Test, TestOnline, PreAndroid, …");
  commandLine.add_flag("--local-version", settings.isLocalVersion, "Use the built-in bundles and look for no updates");
  // The leading "!" makes the flag store false.
  commandLine.add_flag("!--no-guide", settings.isStartNewGuide, "Skip the new-user guide");
  commandLine.add_flag("--official-exam", settings.usesOfficialExam, "Use the official exam instead of the example");
  commandLine.add_flag("--log", settings.isDebugLog, "Write the log to the terminal");
  commandLine.add_flag_callback(
      "--game-launcher", [&] { settings.values["gameLauncher"] = "true"; },
      "Open the developers' game launcher after login");
  commandLine.add_option("--preview", options.previewTemplate, "Show a template over the app, as Developer/KitGallery");
  commandLine.add_option("--set", "Give a named address, key or contact, as NAME=VALUE")
      ->each([&](const std::string& assignment) { Set(settings, assignment); })
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}
