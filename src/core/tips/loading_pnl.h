#pragma once

#include "engine/scene/component.h"

class Text;

/// The one overlay that says "busy": it blocks input at once, shows itself after a delay, and gives up after 10 s.
class LoadingPnl : public Component {
 public:
  static void OpenLoadingPnl(const std::string& describe = "", float delayShowTime = 0);
  static void CloseLoading();

 private:
  void Show(const std::string& describe, float delayShowTime);

  Ref<SceneObject> main;
  OptionalRef<Text> describeTxt;
  Routine delayShow, delayClose;

  REFLECTED(LoadingPnl)
};
