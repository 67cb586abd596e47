#pragma once

#include "games/framework/game.h"

class GridLayoutGroup;
class Image;
class Random;
class RawImage;
class Text;

namespace Games {

/// A word as a tile shows it, and as it should be written.
struct SpeltWord {
  bool IsRight() const { return word == rightWord; }

  std::string word, rightWord;
};

/// A word of the list is asked at its own grade and at the one above, so that each grade draws from two steps of the
/// curve: a child of eight knows the words of grades 1 and 2.
constexpr bool IsAskedAtGrade(int wordGrade, int grade) { return wordGrade == grade || wordGrade == grade - 1; }

/// Deals words, none again until too few are left for a deal.
class WordDeck {
 public:
  WordDeck() = default;
  explicit WordDeck(std::vector<SpeltWord> misspelt) : unused(std::move(misspelt)) {}

  /// Shuffled, with `rightShare` of them, rounded up, in their right form.
  std::vector<SpeltWord> Deal(int count, float rightShare, Random& random);

 private:
  std::vector<SpeltWord> Draw(int count, Random& random);

  std::vector<SpeltWord> unused, used;
};

struct Game5RoundConfig : RoundNegativeRoundConfig {
  explicit Game5RoundConfig(const Json& row);

  int mapId;
  /// The share of words that are written correctly.
  float truePercentage;
};

/// A tile: a cover with a word, over a piece of the round's picture.
class Game5Item : public HotFixBaseInheritMono {
 public:
  void Init(SpeltWord newWord, const SpritePtr& picture, const Rect& piece);
  void SetSelected(bool isSelect);
  /// Slides the cover away.
  void PlayAnim();
  /// Covers the tile again, and after a while turns its word into the right form.
  Routine PlayWrong();

  SpeltWord word;
  bool isMisjudged = false;

 private:
  Ref<Image> icon;
  Ref<RawImage> image;
  Ref<Text> text;
  Ref<SceneObject> bg, defaultImage;
  Color wrongColor;

  REFLECTED(Game5Item)
};

/// Spelling: is the word on each tile written correctly? Every answer uncovers a piece of a picture.
class Game5 : public GameOf<Game5RoundConfig> {
 public:
  /// `choice` is the answer "it is written correctly".
  void Click(bool choice);
  /// Null once every tile is answered.
  const SpeltWord* Question() const { return IsRoundOver() ? nullptr : &items[curIndex]->word; }

 private:
  Routine LevelEnter() override;
  Routine RoundEnter() override;
  Routine RoundExit() override;
  bool IsRoundOver() const override { return curIndex == items.size(); }
  void OnPopulateMedalData(MedalTasks& medals) override;
  std::optional<std::string> OnPopulateFirstTaskGameString() override;
  void CheckTables() const override;

  /// Those of the language that the grade asks.
  std::vector<SpeltWord> ReadWords(bool isEnglish, int grade) const;
  SpritePtr DrawPicture();
  void GenerateItems();
  Routine Review();

  Ref<Game5Item> itemPrefab;
  Ref<GridLayoutGroup> grid;
  Ref<SceneObject> stage, main, bottom;

  WordDeck deck;
  /// The numbers of the pictures that have not been shown.
  std::vector<int> pictures;
  /// Row by row.
  std::vector<Ref<Game5Item>> items;
  size_t curIndex = 0;
  int rightCount = 0, finishRound = 0;

  REFLECTED(Game5)
};

}  // namespace Games
