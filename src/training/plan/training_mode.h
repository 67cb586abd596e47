#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/sprite.h"
#include "net/protocol/protocol.h"

/// A row of "TrainingModeConfig": how a plan mode is named and how it looks.
struct TrainingMode {
  /// In display order. Throws on a row that names no mode.
  static std::vector<TrainingMode> All();

  protocol::CustomMode type;
  std::string title, description;
  SpritePtr pictureTop, pictureBack;
  Color mainColor1, mainColor2;
  /// The alpha of the picture's shadow.
  float pellucidity;
  /// The custom mode's, in the order of their switches.
  std::vector<std::string> moduleNames;
};
