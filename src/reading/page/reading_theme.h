#pragma once

#include <string>

#include "engine/scene/component.h"

/// One colour scheme of the reading page: a row of "ReadingTopicsConfig".
class ReadingTheme {
 public:
  static constexpr const char* kFirst = "0";
  static constexpr const char* kNight = "1";

  static bool Exists(const std::string& index);
  /// Throws on a row that lacks a colour which the first row has.
  static void CheckTable();

  ReadingTheme() = default;
  /// The first theme when there is no such one.
  explicit ReadingTheme(const std::string& index) : index(Exists(index) ? index : kFirst) {}

  const std::string& Index() const { return index; }
  bool IsNight() const { return index == kNight; }
  /// Whether the status bar must be light to be seen on the paper.
  bool IsDark() const;
  /// The colour in that column.
  Color operator[](const std::string& role) const;
  /// Colours everything `Themed` at and below `root`, hidden or not.
  void Paint(const Ref<SceneObject>& root) const;

 private:
  std::string index = kFirst;
};

/// Gives the graphic on its object a colour of the reading theme; under a toggle, another while that is on.
///
///     <Text with="Themed" role="Tab" on-role="TabSelected"/>
class Themed : public Component {
 public:
  void Paint(const ReadingTheme& theme);

 private:
  void OnCreate() override;
  void Refresh();

  std::string role, onRole;
  Color offColor, onColor;

  REFLECTED(Themed)
};

/// A track that can play behind the reading: a row of "ReadingMusicConfig".
namespace ReadingMusic {

inline constexpr const char* kSilence = "4";

bool Exists(const std::string& index);
/// Stops what plays, and starts that track unless it is the silence.
void Play(const std::string& index);

}  // namespace ReadingMusic
