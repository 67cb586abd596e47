#pragma once

#include <build_paths.h>

#include "engine/engine.h"
#include "util/app_settings.h"

namespace CLI {
class App;
}

/// Everything that the command line decides.
struct AppOptions {
  EngineOptions engine{.contentFolder = VELORIN_CONTENT_FOLDER};
  /// Without a `serverUrl`, the local server is embedded.
  AppSettings settings;
  /// For developers: a template to show over the app.
  std::string previewTemplate;
};

/// Adds the options that the app and the driver share.
void AddAppOptions(CLI::App& commandLine, AppOptions& options);
