#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"
#include "games/game20_three_cards/looks.h"

class Image;

namespace Games {

struct Game20RoundConfig : LevelNegativeRoundConfig {
  explicit Game20RoundConfig(const Json& row);

  /// Target cards: 2 for colour and form, 3 for colour, form and figure.
  int conditionDimension;
  /// 2 shows no figures on the options; otherwise the kinds of change that a look-alike tries first.
  int optionDimension;
  int optionCount, similarOptionCount;
};

/// A shape: a form in a main colour, which can carry a small figure in a colour of its own.
class Game20Item : public HotFixBaseInheritMono {
 public:
  void Init(const Own& look, bool haveFigures, const SpritePtr& formSprite, const SpritePtr& figureSprite,
            Vec2 figurePlace);

 private:
  Ref<Image> form, figure;

  REFLECTED(Game20Item)
};

/// The forms and figures that shapes are drawn with, shared by the game and its lesson.
class Game20Art : public Component {
 public:
  void Paint(const Ref<Game20Item>& item, const Own& look, bool haveFigures) const;
  int FormCount() const { return static_cast<int>(forms.size()); }
  int FigureCount() const { return static_cast<int>(sprites.size()); }

 private:
  std::vector<SpritePtr> forms, sprites;
  /// Where a figure sits in each form, from its middle.
  std::vector<Vec2> figurePlaces;

  REFLECTED(Game20Art)
};

/// A place on the board for an option.
class Game20SelectItem : public HotFixBaseInheritMono, public ClickHandler {
 public:
  void OnPointerClick(const PointerEvent&) override;
  /// Empty, unmarked and hidden.
  void Init();
  void Pick();
  Routine ShowVerdict(bool isRight);

  Ref<Game20Item> game20Item;
  bool isTarget = false;

 private:
  Ref<SceneObject> face, select, correctMark, incorrectMark;

  REFLECTED(Game20SelectItem)
};

/// Three cards: the first card's colour, the second's form and the third's figure make one shape, which the player
/// finds among look-alikes on the board.
class Game20 : public GameOf<Game20RoundConfig> {
 public:
  void OnSlotClick(const Ref<Game20SelectItem>& slot);
  /// The slots that hold an option this round.
  std::vector<Ref<Game20SelectItem>> Slots() const;
  bool IsAsking() const { return IsGaming() && !selected; }

 private:
  Routine Init() override;
  Routine RoundEnter() override { return CommonEnter(); }
  Routine RoundExit() override { return CommonExit(); }
  bool IsRoundOver() const override { return static_cast<bool>(selected); }
  void Incorrect(int times = 1) override;
  void OnPopulateMedalData(MedalTasks& medals) override;

  Routine CommonEnter();
  Routine CommonExit();
  void InitTarget();
  void InitSelet();

  /// The board's places in order, three a row.
  std::vector<Ref<Game20SelectItem>> parents;
  std::vector<Ref<SceneObject>> rows;
  /// The target row: card, sign, card, sign, card.
  std::vector<Ref<SceneObject>> targets;
  std::vector<Ref<Game20Item>> cards;
  std::vector<Assortment> colors, daltonismColors;
  Ref<Game20Art> art;
  Ref<SceneObject> stage, guide;

  std::optional<Game20Looks> looks;
  Ref<Game20SelectItem> selected;
  int incorrectCount = 0;

  REFLECTED(Game20)
};

}  // namespace Games
