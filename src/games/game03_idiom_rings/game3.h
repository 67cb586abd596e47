#pragma once

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"

class GridLayoutGroup;
class Random;
class Surface;
class Text;

namespace Games {

/// One character of a round, in the order in which it is to be found.
struct Game3ItemModel {
  std::string value;
};

/// The characters of an idiom's row, written with commas between them.
std::vector<std::string> SplitIdiom(const std::string& row);

/// `count` idioms that follow each other in the table from a random start, wrapping at its end, in a shuffled order.
/// The table is ordered so that idioms close to each other share no character.
std::vector<std::string> DrawIdioms(const std::vector<std::string>& idioms, int count, Random& random);

/// Whether a cell of a grid of `side` cells a side lies in its centre: one cell for an odd side, four for an even.
bool IsCentreCell(int row, int column, int side);

/// The cells of ring `ring` (0 the outermost) as rows and columns, clockwise from its top-left corner.
std::vector<std::pair<int, int>> RingCells(int ring, int side);

/// The number of rings round the centre.
inline int RingCount(int side) { return (side - 1) / 2; }

/// The characters to find, in order, and how far the player has come.
class IdiomTrail {
 public:
  IdiomTrail() = default;
  explicit IdiomTrail(const std::vector<std::string>& idioms);

  const std::vector<Game3ItemModel>& Models() const { return models; }
  bool IsDone() const { return index >= std::ssize(models); }
  int Index() const { return index; }
  /// Any cell that shows the next character is right, whichever copy it is.
  bool IsNext(const std::string& value) const { return !IsDone() && models[index].value == value; }
  const std::string& Next() const { return models.at(index).value; }
  /// The characters of the idiom being spelled, and the place of the next one among them.
  std::vector<std::string> CurrentIdiom() const;
  int PlaceInIdiom() const { return index % kIdiomLength; }
  void Advance() { ++index; }

  static constexpr int kIdiomLength = 4;

 private:
  std::vector<Game3ItemModel> models;
  int index = 0;
};

/// The right answers that followed the one before within `term` seconds.
int CountQuickFollowUps(const std::vector<float>& correctTimes, float term);

struct Game3RoundConfig : RoundPositiveRoundConfig {
  explicit Game3RoundConfig(const Json& row);

  int mapID;
};

/// A cell round the centre.
class Game3Item : public HotFixBaseInheritMono, public PressHandler {
 public:
  void OnPointerDown(const PointerEvent&) override;
  void Show(const std::string& value);
  Routine Appear();
  Routine Disappear();
  /// Lights up as right or wrong, holds, and returns to its colours.
  void Correct();
  void Incorrect();
  /// Flashes twice, to show where the next character is.
  Routine Flash();

  bool isCentre = false, clicked = false;
  std::string value;

 private:
  void Light(int colour);
  Routine LightEnumerator(int colour);

  Ref<Surface> background;
  Ref<Text> text;
  Ref<SceneObject> correctCA, incorrectCA;

  REFLECTED(Game3Item)
};

/// The fixed centre, which shows the character to find and gives a hint when tapped.
class Game3Center : public HotFixBaseInheritMono, public PressHandler {
 public:
  void OnPointerDown(const PointerEvent&) override;

  REFLECTED(Game3Center)
};

/// Idiom rings: the eyes stay on the centre while the characters of idioms are tapped in order on the rings round it.
class Game3 : public GameOf<Game3RoundConfig> {
 public:
  void OnItemClick(Game3Item& item);
  void OnCenterClick();
  const std::vector<Ref<Game3Item>>& Items() const { return itemsExceptCenter; }
  const IdiomTrail& Trail() const { return trail; }
  bool IsInteractable() const { return interactable; }
  int HintsLeft() const { return hintCount; }

  std::vector<Color> definedItemBackgroundColors, definedItemTextColors;

 private:
  Routine Init() override;
  Routine LevelEnter() override;
  Routine RoundEnter() override { return CommonEnter(); }
  Routine RoundExit() override { return CommonExit(); }
  bool IsRoundOver() const override { return trail.IsDone(); }
  void OnPopulateMedalData(MedalTasks& medals) override;
  void CheckTables() const override;

  std::vector<std::string> ReadIdioms(int language) const;
  Routine CommonEnter();
  Routine CommonExit();
  void BuildGrid();
  Routine PlayRings(bool isEntering);
  void ShowTrail();

  Ref<Game3Item> itemPrefab;
  Color definedCurrentHintTextColor, definedNonCurrentHintTextColor;
  Ref<SceneObject> stage, bottom, content, center;
  Ref<GridLayoutGroup> itemContainerGridLayoutGroup;
  Ref<Text> centerText;
  std::vector<Ref<Text>> hintTexts;

  std::vector<std::string> idioms;
  std::vector<std::vector<Ref<Game3Item>>> items;
  std::vector<Ref<Game3Item>> itemsExceptCenter;
  IdiomTrail trail;
  int side = 0, hintCount = 0;
  bool interactable = false;
  /// The level's clock at each right answer, for the medal of quick finds.
  std::vector<float> correctTimes;

  REFLECTED(Game3)
};

}  // namespace Games
