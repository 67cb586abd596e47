#pragma once

#include "engine/ui/mesh_effects.h"

namespace UGUIExtend {

/// The engine's eight-way outline, by the name that screens and scripts know it by.
class GraphicOutline : public Outline {
  REFLECTED(GraphicOutline)
};

}  // namespace UGUIExtend
