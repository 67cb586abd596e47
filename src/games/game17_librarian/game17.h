#pragma once

#include <array>

#include "engine/input/pointer_event.h"
#include "games/framework/game.h"

class GridLayoutGroup;
class Image;
class Random;
class Text;

namespace Games {

/// The topics of a book, a bit each; a book may have several.
enum class Game17BookFlags {
  None = 0,
  Botany = 1,
  Art = 2,
  Literature = 4,
  Education = 8,
  Animal = 16,
  Geography = 32,
  History = 64,
  Experiment = 128
};
constexpr std::array kGame17Topics = {
    Game17BookFlags::Botany, Game17BookFlags::Art,       Game17BookFlags::Literature, Game17BookFlags::Education,
    Game17BookFlags::Animal, Game17BookFlags::Geography, Game17BookFlags::History,    Game17BookFlags::Experiment};

/// "历史相关" for History. Throws for what is not a single topic.
std::string GetDescribe(Game17BookFlags flag);

/// A row of the book table.
struct Game17BookModel {
  bool Fits(Game17BookFlags topic) const { return (bookFlags & static_cast<int>(topic)) != 0; }

  int id = 0;
  std::string name;
  int bookFlags = 0;
};

/// Every row, its topics read from its digit columns as one binary number, the first digit the highest.
std::vector<Game17BookModel> ReadBooks(const Json& table);
/// `answerCount` books that fit the topic and the rest of `totalCount` that do not, in a random order.
std::vector<Game17BookModel> DrawBooks(const std::vector<Game17BookModel>& books, Game17BookFlags topic, int totalCount,
                                       int answerCount, Random& random);

struct Game17RoundConfig : LevelNegativeRoundConfig {
  explicit Game17RoundConfig(const Json& row);

  /// The books on the shelves, and those of them that fit the topic, which is also the number of slots.
  int totalBookCount, answerBookCount;
};

/// A book on a shelf, a pick in the slot row, or an empty slot.
class Game17Book : public HotFixBaseInheritMono, public ClickHandler, public PressHandler {
 public:
  void OnPointerClick(const PointerEvent&) override;
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

  /// Look 0 is the empty slot's.
  void Show(const Game17BookModel& book, int look, bool isBorrowed);
  void SetColored(bool isColored);
  void SetBordered(bool isBordered);
  bool IsEmpty() const { return look == 0; }
  bool IsColored() const { return colored; }
  bool IsBorrowed() const { return borrowed; }
  const Game17BookModel& Model() const { return model; }
  int Look() const { return look; }

  /// What is seen of it, which can move while its place holds.
  Ref<SceneObject> face;

 private:
  Ref<SceneObject> border, borrowedMark;
  Ref<Image> icon;
  Ref<Text> text;
  Game17BookModel model;
  int look = 0;
  bool colored = true, borrowed = false;

  REFLECTED(Game17Book)
};

/// A plank that holds up to four books.
class Game17Shelf : public HotFixBaseInheritMono {
 public:
  std::vector<Ref<SceneObject>> plants;
  Ref<SceneObject> booksContainer;

  REFLECTED(Game17Shelf)
};

/// A row of the result list: a pick and whether it fits.
class Game17ResultItem : public HotFixBaseInheritMono {
 public:
  Ref<Image> image;
  Ref<Text> text1, text2;

  REFLECTED(Game17ResultItem)
};

/// Librarian: pick the books on the shelves that fit the topic, and hand them in.
class Game17 : public GameOf<Game17RoundConfig> {
 public:
  void OnBookDown(const Ref<Game17Book>& book);
  void OnBookUp(const Ref<Game17Book>& book);
  void OnBookClick(const Ref<Game17Book>& book);
  void OnSubmitButtonClick();

  Game17BookFlags Topic() const { return roundBookFlag; }
  const std::vector<Ref<Game17Book>>& Books() const { return books; }
  /// The picks, left to right.
  std::vector<Ref<Game17Book>> Picks() const;
  std::string AnswerShown() const override { return std::to_string(Picks().size()); }
  bool HasEmptySlot() const { return !defaultBooks.empty(); }
  bool IsInteractable() const { return interactable; }
  Ref<SceneObject> SubmitButton() const { return submitButton; }

 private:
  Routine Init() override;
  Routine RoundEnter() override { return CommonEnter(); }
  Routine RoundExit() override { return CommonExit(); }
  bool IsRoundOver() const override { return isRoundOver; }
  /// Scores the round by the share of its fitting books that were picked. Once a round.
  void Correct(int times) override;
  void OnTimeOver() override;
  void OnPopulateMedalData(MedalTasks& medals) override;
  void CheckTables() const override;

  Routine CommonEnter();
  Routine CommonExit();
  Routine OnBookClickEnumerator(Ref<Game17Book> pick);
  Routine ShowResult();
  Routine ClearRound();
  Ref<Game17Book> MakeBook(const Ref<SceneObject>& parent, const Game17BookModel& model, int look, bool isBorrowed);
  void AddEmptySlot();
  int FittingPicks() const;
  float ScreenHeight() const;

  Ref<Game17Book> bookPrefab;
  Ref<Game17Shelf> shelfPrefab;
  Ref<Game17ResultItem> resultItemPrefab;
  Ref<SceneObject> resultLinePrefab;
  /// The covers: the empty slot's first, then those of the books; and the colours of a taken book.
  std::vector<Color> bookColors;
  Color disabledColor, enabledTextColor, disabledTextColor, relevantColor, irrelevantColor;
  /// For a good round, and for a perfect one.
  std::vector<SpritePtr> medalSprites;
  Ref<SceneObject> stage, floor, question, shelvesContainer, bottom, bottomBooksContainer, submitButton;
  Ref<GridLayoutGroup> bottomBooksContainerGridLayoutGroup;
  Ref<Text> questionText;
  Ref<SceneObject> result, resultGroup, resultItemsContainer, relevancyLeft, medal;
  Ref<Text> relevancy, score, medalText;
  Ref<Image> medalImage;

  std::vector<Game17BookModel> bookModels;
  Game17BookFlags roundBookFlag = Game17BookFlags::None;
  std::vector<Ref<Game17Shelf>> shelves;
  std::vector<Ref<Game17Book>> books, defaultBooks, bottomBooks;
  bool isRoundOver = true, interactable = false, isScored = false;
  /// The ratios of the rounds handed in, and the seconds of those that found every fitting book: the medals judge
  /// these, not a round that the level's clock cut short.
  std::vector<float> rule1022Ratios;
  Pace wholeRounds;
  int deltaScore = 0;
  float ratio = 0;

  // A book takes its colours from here.
  friend class Game17Book;
  REFLECTED(Game17)
};

}  // namespace Games
