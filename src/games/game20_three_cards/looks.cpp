/*
 * Draws the looks of a round: first the cards that define the target, then the options built
 * around it. InitTarget stores the target and InitSelet reads it, so the two must be called in
 * that order. Options come from changing chosen attributes of the target, and repeats are drawn
 * again. When the pools cannot supply a kind of change, the helpers throw out_of_range, which
 * InitSelet treats as a cue to try the next kind.
 */
#include "games/game20_three_cards/looks.h"

#include <algorithm>
#include <numeric>
#include <ranges>
#include <stdexcept>

#include "engine/base/random.h"
#include "games/framework/draw_until.h"

namespace Games {
namespace {

/// Enough for the largest round, on the smallest pools that the constructor allows, to find its looks.
constexpr int kLeastGroups = 5, kLeastForms = 5, kLeastFigures = 5, kLeastFigureColours = 2;

// Returns the item pointed at and not an element of `choices`, so a reference into the palette
// outlives the caller's temporary list.
template <class T>
const T& Pick(const std::vector<const T*>& choices, Random& random) {
  if (choices.empty()) throw std::out_of_range("nothing to choose from");
  return *choices[random.Range(0, static_cast<int>(choices.size()))];
}

template <class T>
bool Contains(const std::vector<T>& items, const T& item) {
  return std::ranges::find(items, item) != items.end();
}

/// One of 0 to `count` - 1 other than `excluded`.
int OtherThan(int count, int excluded, Random& random) {
  // Draws from one value fewer and steps over the gap: with a count of 6 and 2 excluded, draws 0
  // and 1 stay, while 2, 3 and 4 become 3, 4 and 5. Needs a count of at least 2.
  const int drawn = random.Range(0, count - 1);
  return drawn >= excluded ? drawn + 1 : drawn;
}

}  // namespace

Game20Looks::Game20Looks(std::vector<Assortment> palette, int formCount, int figureCount)
    : palette(std::move(palette)), formCount(formCount), figureCount(figureCount) {
  // Reads this->palette because the parameter of the same name has been moved from. Five groups
  // and five forms leave 4 + 4 = 8 look-alikes without figures, just enough for nine options with
  // eight look-alikes.
  const bool isEnough = std::ssize(this->palette) >= kLeastGroups && formCount >= kLeastForms &&
                        figureCount >= kLeastFigures && std::ranges::all_of(this->palette, [](const Assortment& group) {
                          return std::ssize(group.colors) >= kLeastFigureColours;
                        });
  if (!isEnough) throw std::invalid_argument("too few colours, forms or figures for the largest round");
}

// Card n takes the nth shuffled group and form, so no two cards share either, while figures may
// repeat. If the groups begin 4, 1 and the forms 2, 5, the target has the colour of group 4 and
// form 5.
std::vector<Own> Game20Looks::InitTarget(int conditionDimension, Random& random) {
  std::vector<int> groups(palette.size()), forms(formCount);
  std::iota(groups.begin(), groups.end(), 0);
  std::iota(forms.begin(), forms.end(), 0);
  random.Shuffle(groups);
  random.Shuffle(forms);
  // A round of two cards has no figure: the last round's must not filter this round's colours.
  target = {};
  std::vector<Own> cards;
  for (int card = 0; card < conditionDimension; ++card) {
    const Assortment& group = palette[groups[card]];
    const int figure = random.Range(0, figureCount);
    const Color figureColor = group.colors[random.Range(0, static_cast<int>(group.colors.size()))];
    const bool haveFigures = conditionDimension != 2;
    cards.push_back({forms[card], group.color, haveFigures ? figure : 0, haveFigures ? figureColor : Color::White()});
    if (card == 0) target.color = group.color;
    if (card == 1) target.form = forms[card];
    if (card == 2) {
      // The figure's colour comes from the third card's group, so the group of the target's main
      // colour need not contain it.
      target.figure = figure;
      target.figuresColor = figureColor;
    }
  }
  return cards;
}

Own Game20Looks::TargetOwn(bool haveFigures) const {
  if (!haveFigures) return {target.form, target.color};
  return {target.form, target.color, target.figure.value_or(0), target.figuresColor};
}

// Finds the group by its main colour, so main colours have to be unique in the palette. The
// logic_error is not caught in InitSelet: a target without a palette colour ends the draw and is
// not passed over.
const Assortment& Game20Looks::TargetGroup() const {
  const auto found = std::ranges::find(palette, target.color, &Assortment::color);
  if (found == palette.end()) throw std::logic_error("the target's colour is not in the palette");
  return *found;
}

// A null `also` accepts any group but the target's. The filter is a plain function pointer and
// cannot capture, which is why the target is handed to it.
const Assortment& Game20Looks::OtherGroup(Random& random, bool (*also)(const Assortment&, const Game20Target&)) const {
  std::vector<const Assortment*> choices;
  for (const Assortment& group : palette) {
    if (group.color != target.color && (!also || also(group, target))) choices.push_back(&group);
  }
  return Pick(choices, random);
}

int Game20Looks::OtherForm(Random& random) const { return OtherThan(formCount, target.form, random); }
int Game20Looks::OtherFigure(Random& random) const { return OtherThan(figureCount, target.figure.value_or(0), random); }

// When the group lacks the target's figure colour, all its colours qualify; otherwise a second,
// different colour is needed, or Pick throws.
Color Game20Looks::OtherFigureColor(const Assortment& group, Random& random) const {
  std::vector<const Color*> choices;
  for (const Color& color : group.colors) {
    if (color != target.figuresColor) choices.push_back(&color);
  }
  return Pick(choices, random);
}

/// The target with one attribute changed: 1 its colour, 2 its form, 3 its figure or the figure's colour.
Own Game20Looks::LookAlike(int kind, bool haveFigures, Random& random) const {
  Own look = TargetOwn(haveFigures);
  switch (kind) {
    case 1:
      // The figure's colour must exist in the new group too, or two attributes would change.
      look.color = OtherGroup(random, [](const Assortment& group, const Game20Target& target) {
                     return target.figuresColor == Color::Clear() || Contains(group.colors, target.figuresColor);
                   }).color;
      break;
    case 2: look.PreIndex = OtherForm(random); break;
    default:
      // Half the time the figure changes, otherwise its colour, but never both, which would make
      // two differences.
      if (random.Chance(0.5f)) {
        look.FigureIndex = OtherFigure(random);
      } else {
        look.FigureColor = OtherFigureColor(TargetGroup(), random);
      }
  }
  return look;
}

/// A look that differs from the target in two attributes or more.
Own Game20Looks::Distractor(int kind, bool haveFigures, Random& random) const {
  // Without figures only two attributes exist, so both must change and `kind` has no effect.
  if (!haveFigures) return {OtherForm(random), OtherGroup(random, nullptr).color};
  switch (kind) {
    // Here `kind` names what may stay: 1 keeps the main colour and changes the other three
    // attributes.
    case 1: return {OtherForm(random), target.color, OtherFigure(random), OtherFigureColor(TargetGroup(), random)};
    case 2: {
      const Assortment& group = OtherGroup(random, nullptr);
      // Form stays, and colour and figure both change, so the figure's colour may match the
      // target's and still leave two differences.
      return {target.form, group.color, OtherFigure(random),
              group.colors[random.Range(0, static_cast<int>(group.colors.size()))]};
    }
    default: {
      const Assortment& group = OtherGroup(random, nullptr);
      return {OtherForm(random), group.color, OtherFigure(random), OtherFigureColor(group, random)};
    }
  }
}

// The order of the result is a contract: index 0 is the target, the next `similarCount` are
// look-alikes, and the rest differ more. Callers pick out the target by its index.
std::vector<Own> Game20Looks::InitSelet(int optionDimension, int optionCount, int similarCount, Random& random) const {
  const bool haveFigures = optionDimension != 2;
  const int kinds = haveFigures ? 3 : 2;
  std::vector<Own> looks = {TargetOwn(haveFigures)};
  // Tries kinds in turn from a random one until a look is new; a kind that the pools cannot make is passed over.
  const auto add = [&](int firstKind, auto make) {
    int kind = firstKind;
    const auto draw = [&]() -> std::optional<Own> {
      // Uses the current kind and moves on, wrapping at the end: with three kinds, a start at 2
      // tries 2, 3, 1. A repeated look moves on as well, so a used-up kind cannot block the draw.
      const int tried = std::exchange(kind, kind % kinds + 1);
      try {
        return make(tried);
      } catch (const std::out_of_range&) {
        return std::nullopt;
      }
    };
    const auto isNew = [&](const std::optional<Own>& look) { return look && !Contains(looks, *look); };
    // isNew accepts no empty result, so the optional holds a look when it is dereferenced.
    looks.push_back(*DrawUntil(draw, isNew, "the pools leave enough different looks for the round"));
  };
  // optionDimension limits only the first kind tried: at 1 each look-alike starts with a colour
  // change and reaches form or figure only when that fails or repeats.
  for (int index = 0; index < similarCount; ++index)
    add(random.Range(1, optionDimension + 1), [&](int kind) { return LookAlike(kind, haveFigures, random); });
  // Starts one past the look-alikes because the target holds index 0: six options with two
  // look-alikes leave indexes 3, 4 and 5, and nine with eight leave none.
  for (int index = similarCount + 1; index < optionCount; ++index)
    add(random.Range(1, optionDimension + 1), [&](int kind) { return Distractor(kind, haveFigures, random); });
  return looks;
}

}  // namespace Games
