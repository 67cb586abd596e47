#pragma once

#include <string>

#include "engine/scene/component.h"

/// A named place in a screen's template where other features put their own parts. Each template that a feature adds
/// for the place, in its `Install()`, is built inside it in the order of adding; with none, the place stays empty.
///
///     FeatureSlot::Add("plan-tab.after-games", "UIResources/Tool/ToolList");
class FeatureSlot : public Component {
 public:
  static void Add(const std::string& place, const std::string& templatePath);

 private:
  void OnCreate() override;

  std::string place;

  REFLECTED(FeatureSlot)
};
