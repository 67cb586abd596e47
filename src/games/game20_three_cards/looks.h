#pragma once

#include <optional>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/value_traits.h"

class Random;

namespace Games {

/// A colour group of a palette: a main colour, and the figure colours that go with it.
struct Assortment {
  Color color;
  std::vector<Color> colors;

  REFLECT_RECORD(color, colors)
};

/// What an option looks like: its form, its main colour, and the figure inside it in its own colour.
struct Own {
  bool operator==(const Own&) const = default;

  int PreIndex = -1;
  Color color;
  /// 0 and white when the round shows no figures.
  int FigureIndex = 0;
  Color FigureColor = Color::White();
};

/// The shape that the target cards describe: the first card's colour, the second's form, the third's figure.
struct Game20Target {
  Color color;
  int form = 0;
  /// Nothing in a round of two cards.
  std::optional<int> figure;
  Color figuresColor = Color::Clear();
};

/// Draws a round's target cards and options from the pools of a palette, forms and figures.
class Game20Looks {
 public:
  /// Throws unless the pools leave room for every round that a row may ask for.
  Game20Looks(std::vector<Assortment> palette, int formCount, int figureCount);

  /// The `conditionDimension` cards, each showing its own attribute among random ones, and the target they describe.
  std::vector<Own> InitTarget(int conditionDimension, Random& random);
  /// `optionCount` different looks, the target's first: then `similarCount` that differ from it in one attribute,
  /// and the rest in two or more. `optionDimension` 2 shows no figures; otherwise it is the kinds of change that a
  /// look-alike tries first: 1 colour, 3 colour, form or figure.
  std::vector<Own> InitSelet(int optionDimension, int optionCount, int similarCount, Random& random) const;

  const Game20Target& Target() const { return target; }
  /// The most options a round may have, and the most look-alikes among them.
  static constexpr int kMostOptions = 9, kMostSimilar = 8;

 private:
  Own TargetOwn(bool haveFigures) const;
  Own LookAlike(int kind, bool haveFigures, Random& random) const;
  Own Distractor(int kind, bool haveFigures, Random& random) const;
  /// A colour group whose main colour is not the target's.
  const Assortment& OtherGroup(Random& random, bool (*also)(const Assortment&, const Game20Target&)) const;
  const Assortment& TargetGroup() const;
  int OtherForm(Random& random) const;
  int OtherFigure(Random& random) const;
  Color OtherFigureColor(const Assortment& group, Random& random) const;

  std::vector<Assortment> palette;
  int formCount, figureCount;
  Game20Target target;
};

}  // namespace Games
