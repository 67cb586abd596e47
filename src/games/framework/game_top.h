#pragma once

#include "util/hot_fix.h"

class Button;
class CanvasGroup;
class Graphic;
class Image;
class Text;
namespace Games {
class Game;
}
namespace Zorl::UnityCoreModule::UI {
class ScrollLayoutGroup;
}

/// A mark that is lit or dimmed: a heart, or a step of the combo.
class GameHeart : public HotFixBaseInheritMono {
 public:
  bool IsOn() const { return isOn; }
  void SetIsOn(bool on);

 private:
  bool isOn = true;

  REFLECTED(GameHeart)
};

/// The score or the clock: a new value rolls in from below, and the change drops in above it.
class GameTopValue : public HotFixBaseInheritMono {
 public:
  void Show(const std::string& value, bool scroll, int delta);

 private:
  Routine Roll();

  Ref<Zorl::UnityCoreModule::UI::ScrollLayoutGroup> drum;
  Ref<Text> viceText, mainText, modificationText;
  Ref<CanvasGroup> modification;
  Ref<Graphic> modificationBackground;
  std::string unit;
  /// Changes that come during one roll are shown as one.
  int unshownDelta = 0;
  Routine rolling;

  REFLECTED(GameTopValue)
};

/// The bar over a game: menu, score, progress, hearts and clock, and below them bonus, skip and combo.
class GameTop : public HotFixBaseInheritMono {
 public:
  void Init(const Games::Game& game);
  void SetScoreText(const std::string& value, bool scroll, int delta) { score->Show(value, scroll, delta); }
  void SetTimerText(const std::string& value, bool scroll, int delta) { timer->Show(value, scroll, delta); }
  void SetRoundIndexText(int roundIndex, int roundCount);
  /// From the end of the row.
  void HeartDecrement(int times);
  void ShowBonus(bool isShown);
  void SetBonus(int points, float shareLeft);
  void AllowSkip(bool isAllowed);
  /// Opens the menu over the running game; so does the back key.
  void OnOpenMenuButtonClick();

 private:
  void OnCreate() override;
  void OnSkipButtonClick();
  void OnComboManagerValueChanged();

  Ref<GameTopValue> score, timer;
  Ref<GameHeart> heartPrefab, comboPointPrefab;
  Ref<SceneObject> values, progress, heartsContainer, row2, bonusGroup, comboGroup, comboPointsContainer;
  Ref<Text> roundIndexText, bonusScoreText, comboText;
  Ref<Image> bonusTimeSlider;
  Ref<Button> skipButton;
  /// Those that are still lit.
  std::vector<Ref<GameHeart>> gameHearts;

  REFLECTED(GameTop)
};
