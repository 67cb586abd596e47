#pragma once

#include "core/screens/node.h"
#include "engine/render/sprite.h"
#include "engine/tween/animation_curve.h"
#include "widgets/time/game321.h"

class CanvasGroup;
class ChoiceGameModel;
class GameTop;
class Graphic;
class Image;
class Text;
namespace Games {
class Game;
}
namespace Zorl::UnityCoreModule::UI {
class ScrollLayoutGroup;
}

/// The bubble in which a game says what to do. It starts each level empty and unseen.
class GameHint : public HotFixBaseInheritMono {
 public:
  float Alpha() const;
  void SetAlpha(float alpha);
  void SetTextValue(const std::string& value);
  void SetTextColor(Color color);
  Routine Fade(bool isIn, float seconds);
  void Bounce();

 private:
  Routine BounceEnumerator();

  Ref<CanvasGroup> canvasGroup;
  Ref<Text> text;
  Routine bounce;

  REFLECTED(GameHint)
};

/// The large tick or cross, whose animation hides it again.
class GameResult : public HotFixBaseInheritMono {
 public:
  void PlayCorrectResult(Callback<> completed = {}) { StartRoutine(Show(correctSprite, std::move(completed))); }
  void PlayIncorrectResult(Callback<> completed = {}) { StartRoutine(Show(incorrectSprite, std::move(completed))); }
  Routine WaitForGameResultCommonAnimationCompleted();

 private:
  Routine Show(SpritePtr sprite, Callback<> completed);

  SpritePtr correctSprite, incorrectSprite;
  Ref<Image> image;

  REFLECTED(GameResult)
};

/// The overlay at the end of a level's clock, whose animation hides it again.
class GameTimeUp : public HotFixBaseInheritMono {
 public:
  Routine Play();

  REFLECTED(GameTimeUp)
};

enum class EffectTypes { None, Color, Position, ColorAndPosition };

/// The screen that a game runs in, with everything that all games share.
class GameNode : public Node {
 public:
  /// The bar and the overlays fill the whole screen.
  void UIAdapt() override {}
  void Open() override;
  /// The back key opens the game's menu, as its button does, rather than leaving the round.
  void PhysicClose() override;
  /// Puts the bar, the score and the hint as they are when a level begins.
  void BeginLevel(const Games::Game& game);

  float CurrentScore() const { return currentScore; }
  void SetCurrentScore(float score);
  /// A red flash, a shake, or both, in place of any that is playing.
  void PlayEffect(EffectTypes effectTypes, Callback<> completed = {});
  /// The world rectangle below the top bar.
  Rect GameSafeArea() const;
  /// Centres `stage` between the top bar and `floor`, and shrinks it if it is too large for that room less `margins`
  /// (the width and the height kept free around it).
  void FitAbove(const Ref<SceneObject>& stage, const Ref<SceneObject>& floor, Vec2 margins = {}) const;
  /// Puts the hint halfway between the top bar and a little above the board.
  void PlaceHint(const Ref<SceneObject>& board) const;
  /// Places the hint so, with `text`, and shows it at once.
  void ShowHint(const std::string& text, const Ref<SceneObject>& board) const;

  Ref<SceneObject> gameContainer;
  Ref<GameTop> gameTop;
  Ref<GameHint> gameHint;
  Ref<GameResult> gameResult;
  Ref<Games::Game321> game321;
  Ref<GameTimeUp> gameTimeUp;
  Ref<ChoiceGameModel> choiceGameModel;

 private:
  void OnCreate() override;
  void ShowClock(float seconds, float delta);
  Routine PlayEffectEnumerator(EffectTypes effectTypes, Callback<> completed);

  Ref<Graphic> backdrop, shakeScreenMask;
  float currentScore = 0;
  Routine effect;

  REFLECTED(GameNode)
};

/// The main clock as the top bar shows it: whole seconds, and tenths in the last one.
std::string ClockText(float seconds);
