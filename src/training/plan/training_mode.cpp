/*
 * Turns the rows of the mode configuration into TrainingMode values, keeping their order and
 * translating their texts.
 */
#include "training/plan/training_mode.h"

#include "core/assets/bundle_manager.h"
#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/runtime_tool.h"
#include "engine/text/strings.h"
#include "util/json_utils.h"

std::vector<TrainingMode> TrainingMode::All() {
  const BundlePtr icons = BundleManager::Instance()->GetSpriteBundle("Common/icon");
  std::vector<TrainingMode> modes;
  for (const Json& row : CommonConfigManager::GetCacheData("TrainingModeConfig")) {
    const int type = TryGetInt(row, "type");
    // Checked before the cast below, so that no value outside the enum's modes gets through.
    if (type < protocol::MODE_ONE || type > protocol::MODE_SIX)
      throw std::runtime_error("no such plan mode: " + row.dump());
    const auto picture = [&](const char* key) {
      return BundleManager::Instance()->GetSprite(TryGetString(row, key), icons);
    };
    const auto color = [&](const char* key) { return RuntimeTool::TryParseHtmlString(TryGetString(row, key)); };
    // "Tag" holds text ids parted by commas. Their order is kept, since the custom card matches
    // names to switches by index.
    std::vector<std::string> moduleNames = Split(TryGetString(row, "Tag"), ",");
    for (std::string& name : moduleNames) name = Tr(name);
    // The values are matched to the struct's fields by position, so a field added or moved there
    // must be moved here too.
    modes.push_back({static_cast<protocol::CustomMode>(type), Tr(TryGetString(row, "Title")),
                     Tr(TryGetString(row, "Txt")), picture("TrainModePicTop"), picture("TrainModePicBack"),
                     color("MainColor1"), color("MainColor2"), TryGetFloat(row, "Plellucidity"), moduleNames});
  }
  return modes;
}
