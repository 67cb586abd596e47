#pragma once

#include "games/framework/game.h"

class CommonAnimationNew;
class Image;
class Random;
class Surface;
class Text;

namespace Games {

// The rules of the game, apart from its screen.

/// A colour word and the ink that it is written in, as places in the palette.
struct ColourWord {
  /// Half of the draws are made to match; of the others, some match by chance.
  static ColourWord Draw(int colorCount, Random& random);
  bool IsMatch() const { return colorIndex == strsIndex; }
  /// Whether the answer "it does" (`saysMatch` true) or "it does not" is right.
  bool IsRightAnswer(bool saysMatch) const { return saysMatch == IsMatch(); }

  int colorIndex = 0, strsIndex = 0;
};

/// The palettes hold the standard colours, then those for colour-blind players.
constexpr int kStandardColours = 10, kColourBlindColours = 8;
/// Keeps the part of a palette, or of its names, that the player sees.
template <class T>
void KeepPalette(std::vector<T>& entries, bool isColourBlind) {
  const auto border = entries.begin() + kStandardColours;
  isColourBlind ? entries.erase(entries.begin(), border) : entries.erase(border, entries.end());
}

/// With no more than a sliver of the ring left, an answer is too late: the player could not have seen the last of it.
bool IsInTime(float ringLeft);

struct Game8RoundConfig : RoundNegativeRoundConfig {
  explicit Game8RoundConfig(const Json& row);

  /// How many of the palette's colours the round draws from.
  int colorCount;
};

/// Colour words: does the word name its own ink? A ring around it empties as the round's time runs out.
class Game8 : public GameOf<Game8RoundConfig> {
 public:
  /// `isTrue` is the answer "it does".
  void Click(bool isTrue);
  const ColourWord& Question() const { return question; }

 private:
  Routine EarlyInit() override;
  Routine Init() override;
  Routine LevelEnter() override;
  Routine RoundEnter() override;
  Routine RoundExit() override;
  bool IsRoundOver() const override { return isRight.has_value(); }
  void OnTimeOver() override;
  void OnPopulateMedalData(MedalTasks& medals) override;
  std::optional<std::string> OnPopulateFirstTaskGameString() override;

  /// Counts the answer, then shows it.
  void Judge(bool isAnswerRight);
  void ShowVerdict(bool isAnswerRight);
  void ShowTimeLeft(float share);

  /// The standard palette, and after it the one for colour-blind players; `strs` names each.
  std::vector<Color> colors;
  std::vector<std::string> strs;
  /// Pairs of a top and a bottom colour.
  std::vector<Color> bgColors;
  Ref<Surface> gradient;
  Ref<SceneObject> stage, main, bottom, bg, wrongEffect;
  Ref<Text> text;
  Ref<Image> annulus, circle;
  Ref<CommonAnimationNew> rightAnim, wrongAnim;

  ColourWord question;
  /// Nothing until the round has a verdict.
  std::optional<bool> isRight;
  int rightCount = 0, fastCount = 0;

  REFLECTED(Game8)
};

}  // namespace Games
