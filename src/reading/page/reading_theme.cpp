/*
 * Looks up colours and tracks in configuration tables, by row Id and column name. Painting a theme
 * hands it to the Themed components under a root; each takes its colours by role and keeps them,
 * so a toggle can later switch between the two without the theme.
 */
#include "reading/page/reading_theme.h"

#include "core/assets/common_config_manager.h"
#include "core/assets/content_checks.h"
#include "core/constants/config_constant_utils.h"
#include "core/feature.h"
#include "core/media/audio_manager.h"
#include "core/misc_utils.h"
#include "core/platform/native_music_tools.h"
#include "engine/ui/graphic.h"
#include "engine/ui/toggle.h"
#include "net/oss_utils.h"

REFLECT(Themed, Component, role, onRole)

namespace {

using ConfigConstantUtils::ReadingMusicConfig;
using ConfigConstantUtils::ReadingTopicsConfig;

std::optional<std::string> Cell(const char* table, const std::string& index, const std::string& column) {
  return CommonConfigManager::GetValueByKey(table, "Id", index, column);
}

// Registers the table's check, so that a missing colour can be found before a reader picks that
// theme.
const Feature kReadingPage("reading page", [] { ContentChecks::Add(ReadingTopicsConfig, ReadingTheme::CheckTable); });

}  // namespace

bool ReadingTheme::Exists(const std::string& index) { return Cell(ReadingTopicsConfig, index, "Id").has_value(); }

void ReadingTheme::CheckTable() {
  const Json& themes = CommonConfigManager::GetCacheData(ReadingTopicsConfig);
  for (const Json& row : themes) {
    for (const auto& column : themes.at(0).items()) {
      // The colour is looked up only for the exception it may throw. dump() turns a numeric Id
      // such as 3 into "3", the form that the constructor takes.
      if (column.key() != "Id") ReadingTheme(row.at("Id").dump())[column.key()];
    }
  }
}

// Judges the paper by its green channel alone: 0.2 is dark, 0.9 is not.
bool ReadingTheme::IsDark() const { return (*this)["Paper"].g < 0.5f; }

Color ReadingTheme::operator[](const std::string& role) const {
  // A missing cell becomes an empty string, so it ends in the same exception as a colour that
  // cannot be parsed.
  const std::optional<Color> color = Color::Parse(Cell(ReadingTopicsConfig, index, role).value_or(""));
  if (!color) throw std::runtime_error("Reading theme " + index + " has no colour " + role);
  return *color;
}

void ReadingTheme::Paint(const Ref<SceneObject>& root) const {
  // Inactive objects are included, or a panel closed now would open later in the old colours.
  for (const Ref<Themed>& part : root->GetComponentsInChildren<Themed>(Search::IncludeInactive)) part->Paint(*this);
}

void Themed::Paint(const ReadingTheme& theme) {
  offColor = theme[role];
  if (!onRole.empty()) onColor = theme[onRole];
  Refresh();
}

void Themed::OnCreate() {
  // A part without an on-role needs no Toggle above it; one with an on-role must have it.
  if (onRole.empty()) return;
  GetComponentInParent<Toggle>()->onValueChanged.Add(this, [this](bool) { Refresh(); });
  Refresh();
}

void Themed::Refresh() {
  GetComponent<Graphic>()->SetColor(!onRole.empty() && GetComponentInParent<Toggle>()->IsOn() ? onColor : offColor);
}

bool ReadingMusic::Exists(const std::string& index) { return Cell(ReadingMusicConfig, index, "Id").has_value(); }

void ReadingMusic::Play(const std::string& index) {
  // Stops first, so an index without a path, or one not in the table, leaves silence.
  NativeMusicTools::StopMusic(true);
  const std::string path = Cell(ReadingMusicConfig, index, "Path").value_or("");
  if (path.empty()) return;
  // A row with a path must have a CacheFile too, as value() throws without it.
  const std::string source = MiscUtils::CheckAudio(OSSUtils::OssRootUrl() + "media" + path,
                                                   Cell(ReadingMusicConfig, index, "CacheFile").value());
  AudioManager::Instance()->PlayMusicInBackground(source, true, "CommonResources");
}
