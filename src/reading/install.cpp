#include "core/assets/content_checks.h"
#include "core/constants/config_constant_utils.h"
#include "core/feature.h"
#include "reading/reader_manager.h"
#include "util/runtime_tool.h"

namespace {

void Install() {
  ContentChecks::Add(ConfigConstantUtils::ReadingConfig, ReaderManager::Modes);
  AccountHooks::Current().loggingOut.Add(AppLifetime(), [] { ReaderManager::Instance()->Init(); });
}

const Feature kReading("reading", Install);

}  // namespace
