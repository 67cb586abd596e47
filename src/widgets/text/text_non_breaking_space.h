#pragma once

#include "engine/scene/component.h"

/// Turns every space of the text on its object into a no-break space, so that no line ends at one.
class TextNonBreakingSpace : public Component {
 public:
  static constexpr std::string_view kNoBreakingSpace = "\u00A0";

 private:
  void OnCreate() override;
  void ReplaceSpaces();

  REFLECTED(TextNonBreakingSpace)
};
