/*
 * Runs a round of the three-card game: it paints the target cards and the options, takes one
 * click, shows the verdict and clears the board. Looks are drawn by Game20Looks, and the art
 * component turns their indexes into sprites. The clicked slot, held in `selected`, links the
 * phases: setting it closes the board to further clicks and ends the round, and the exit routine
 * takes it back out. Slots are reset at the end of each round, and the next entrance relies on
 * finding them hidden and at scale 0.
 */
#include "games/game20_three_cards/game20.h"

#include <limits>
#include <numeric>

#include "core/user_info_model.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "games/framework/game_node.h"

REFLECT(Games::Game20Item, HotFixBaseInheritMono, form, figure)
REFLECT(Games::Game20SelectItem, HotFixBaseInheritMono, game20Item, face, select, correctMark, incorrectMark)
REFLECT(Games::Game20Art, Component, forms, sprites, figurePlaces)
REFLECT(Games::Game20, Games::Game, parents, rows, targets, cards, colors, daltonismColors, art, stage, guide)

namespace Games {
namespace {

constexpr auto kFlawlessRule = GameMedalRule::Rule1026, kPaceRule = GameMedalRule::Rule1015;
constexpr int kCardsPerSign = 2, kSlotsARow = 3;
constexpr float kPopSeconds = 0.25f, kStepSeconds = 0.1f, kVerdictSeconds = 0.7f, kShrinkSeconds = 0.2f;
constexpr float kPulse = 0.15f;
constexpr Vec2 kShake{18, 0};

}  // namespace

Game20RoundConfig::Game20RoundConfig(const Json& row)
    : LevelNegativeRoundConfig(row),
      conditionDimension(GetInt("ConditionDimension")),
      optionDimension(GetInt("OptionDimension")),
      optionCount(GetInt("OptionCount")),
      similarOptionCount(GetInt("SimilarOptionCount")) {
  Require(conditionDimension == 2 || conditionDimension == 3, "there are two or three target cards");
  Require(optionDimension >= 1 && optionDimension <= 3, "a look-alike changes colour, form or figure");
  // Of the values allowed above, this leaves the pairs 2 with 2, 3 with 1 and 3 with 3 (cards,
  // then options).
  Require((conditionDimension == 2) == (optionDimension == 2), "options show figures when a card gives one");
  Require(optionCount >= 1 && optionCount <= Game20Looks::kMostOptions, "the board has nine places");
  // The target takes one option itself, so nine options leave room for at most eight look-alikes.
  Require(
      similarOptionCount >= 0 && similarOptionCount < optionCount && similarOptionCount <= Game20Looks::kMostSimilar,
      "look-alikes are options other than the target");
}

void Game20Item::Init(const Own& look, bool haveFigures, const SpritePtr& formSprite, const SpritePtr& figureSprite,
                      Vec2 figurePlace) {
  form->SetSprite(formSprite);
  form->SetColor(look.color);
  figure->SetActive(haveFigures);
  // A hidden figure keeps its earlier sprite, colour and place; the next call with figures sets
  // all three again.
  if (!haveFigures) return;
  figure->SetSprite(figureSprite);
  figure->SetColor(look.FigureColor);
  figure->Host()->SetAnchoredPosition(figurePlace);
}

void Game20SelectItem::OnPointerClick(const PointerEvent&) {
  // The lesson's options only show.
  if (const Ref<Game20> game = GetComponentInParent<Game20>()) game->OnSlotClick(this);
}

void Game20SelectItem::Init() {
  isTarget = false;
  for (const Ref<SceneObject>& mark : {select, correctMark, incorrectMark}) mark->SetActive(false);
  // CommonEnter pops slots up from scale 0, and Slots reads an inactive slot as empty.
  Host()->SetLocalScale(Vec3(0));
  Host()->SetActive(false);
}

void Game20SelectItem::Pick() { select->SetActive(true); }

// The mark stays on after the routine ends; Init turns it off when the board is cleared.
Routine Game20SelectItem::ShowVerdict(bool isRight) {
  HOTFIX_ROUTINE(isRight);
  (isRight ? correctMark : incorrectMark)->SetActive(true);
  co_await (isRight ? Tween::PunchScale(face, kPulse, kVerdictSeconds, 2)
                    : Tween::Punch(face, kShake, kVerdictSeconds));
}

Routine Game20::Init() {
  HOTFIX_ROUTINE();
  // The pools depend on the player's palette setting and on how much art there is, so they are
  // built here. The constructor throws when they are too small, which stops the game at its start
  // and not in some later round.
  looks.emplace(UserInfoModel::IsAchromatopsia() ? daltonismColors : colors, art->FormCount(), art->FigureCount());
  GetGameNode()->FitAbove(stage, guide);
  for (const Ref<Game20SelectItem>& slot : parents) slot->Init();
  for (const Ref<SceneObject>& entry : targets) entry->SetActive(false);
  co_return;
}

void Game20Art::Paint(const Ref<Game20Item>& item, const Own& look, bool haveFigures) const {
  // PreIndex picks the form and also the figure's place in it, so `forms` and `figurePlaces` must
  // run in the same order and have the same length.
  item->Init(look, haveFigures, forms.at(look.PreIndex), sprites.at(look.FigureIndex), figurePlaces.at(look.PreIndex));
}

void Game20::InitTarget() {
  const std::vector<Own> looksOfCards = looks->InitTarget(Round().conditionDimension, Random::Shared());
  // Cards are painted with a figure in either kind of round; in a round of two cards the looks
  // carry figure 0 in white.
  for (size_t card = 0; card < looksOfCards.size(); ++card) art->Paint(cards.at(card), looksOfCards[card], true);
}

void Game20::InitSelet() {
  const int count = Round().optionCount;
  const std::vector<Own> options =
      looks->InitSelet(Round().optionDimension, count, Round().similarOptionCount, Random::Shared());
  std::vector<int> places(count);
  std::iota(places.begin(), places.end(), 0);
  Random::Shared().Shuffle(places);
  for (int option = 0; option < count; ++option) {
    // Only the first `count` places are shuffled, so the options leave no gaps on the board. With
    // four options and places 2, 0, 3, 1, the target, which is option 0, lands on slot 2.
    const Ref<Game20SelectItem>& slot = parents.at(places[option]);
    art->Paint(slot->game20Item, options[option], Round().optionDimension != 2);
    slot->isTarget = option == 0;
    slot->Host()->SetActive(true);
  }
  // A row shows if its first place is in use: four options show rows 0 and 1, as 0 and 3 are below
  // 4 but 6 is not.
  for (size_t row = 0; row < rows.size(); ++row) rows[row]->SetActive(static_cast<int>(row * kSlotsARow) < count);
}

std::vector<Ref<Game20SelectItem>> Game20::Slots() const {
  std::vector<Ref<Game20SelectItem>> shown;
  std::ranges::copy_if(parents, std::back_inserter(shown), [](const auto& slot) { return slot->Host()->IsActive(); });
  return shown;
}

Routine Game20::CommonEnter() {
  HOTFIX_ROUTINE();
  InitTarget();
  // One sign fewer than cards: two cards give 2 * 2 - 1 = 3 entries, three cards give 5.
  const int shownTargets = kCardsPerSign * Round().conditionDimension - 1;
  PlaySound("Sound112");
  for (int entry = 0; entry < std::ssize(targets); ++entry) {
    targets[entry]->SetActive(entry < shownTargets);
    if (entry >= shownTargets) continue;
    targets[entry]->SetLocalScale(Vec3(0));
    Tween::Scale(targets[entry], 1, kPopSeconds).Ease(Ease::OutBack);
    co_await WaitSeconds(kStepSeconds);
  }

  // Must follow InitTarget, since the options are derived from the target drawn there.
  InitSelet();
  const std::vector<Ref<Game20SelectItem>> shown = Slots();
  for (size_t index = 0; index < shown.size(); ++index) {
    Tween::Scale(shown[index]->Host(), 1, kPopSeconds).Ease(Ease::OutBack);
    if ((index + 1) % kSlotsARow == 0) co_await WaitSeconds(kStepSeconds);
  }
  // Lets the last options finish popping up before the entrance ends.
  co_await WaitSeconds(kPopSeconds);
  selected = nullptr;
}

void Game20::OnSlotClick(const Ref<Game20SelectItem>& slot) {
  if (!IsAsking()) return;
  // Set before scoring, so IsAsking already refuses a second click while Correct or Incorrect
  // runs.
  selected = slot;
  slot->Pick();
  if (slot->isTarget) {
    Correct();
  } else {
    Incorrect();
    GetGameNode()->PlayEffect(EffectTypes::ColorAndPosition);
  }
}

void Game20::Incorrect(int times) {
  // Adds one per call whatever `times` is. No round resets the count, so the medals see the whole
  // game.
  ++incorrectCount;
  Game::Incorrect(times);
}

Routine Game20::CommonExit() {
  HOTFIX_ROUTINE();
  // A round that the clock ended has no verdict, and the next round starts on a clean board.
  if (const Ref<Game20SelectItem> slot = std::exchange(selected, nullptr)) {
    if (!slot->isTarget) {
      for (const Ref<Game20SelectItem>& other : Slots()) {
        // Started without waiting, so the target's mark appears together with the wrong slot's
        // shake; both last kVerdictSeconds.
        if (other->isTarget) other->StartRoutine(other->ShowVerdict(true));
      }
    }
    co_await slot->ShowVerdict(slot->isTarget);
  }
  const std::vector<Ref<Game20SelectItem>> shown = Slots();
  for (const Ref<Game20SelectItem>& slot : shown | std::views::reverse)
    Tween::Scale(slot->Host(), 0, kShrinkSeconds).Ease(Ease::InBack);
  co_await WaitSeconds(kShrinkSeconds);
  for (const Ref<SceneObject>& entry : targets | std::views::reverse) {
    // In a round of two cards the last two entries are hidden, and skipping them also skips their
    // waits.
    if (!entry->IsActive()) continue;
    Tween::Scale(entry, 0, kShrinkSeconds).Ease(Ease::InBack);
    co_await WaitSeconds(kStepSeconds);
  }
  co_await WaitSeconds(kShrinkSeconds);
  // Comes last because it clears isTarget and hides the slots, both of which the steps above still
  // read.
  for (const Ref<Game20SelectItem>& slot : parents) slot->Init();
}

void Game20::OnPopulateMedalData(MedalTasks& medals) {
  medals.AtMost(kFlawlessRule, incorrectCount);
  medals.Flag(kPaceRule, Rounds().RoundPace().IsWithin(kPaceRule));
}

}  // namespace Games
