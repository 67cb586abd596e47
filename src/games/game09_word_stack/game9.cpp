/*
 * Runs rounds in which words drop onto a stack and the player then picks one that was not among
 * them. CommonEnter draws and drops the words, builds the option panel and only then opens it to
 * taps; OnOptionClick scores the tap and ends the round; CommonExit shows the verdict, hides the
 * panel and moves the house and the stack. selectedOption links these steps: CommonEnter clears
 * it, a tap sets it, and null at the exit means that no answer was given. Init has to read the
 * word list before a round can draw from it.
 */
#include "games/game09_word_stack/game9.h"

#include <set>

#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/framework/game_node.h"
#include "games/game09_word_stack/word_stack.h"

REFLECT(Games::Game9Option, HotFixBaseInheritMono, face, backgroundCanvasGroup, underlineCanvasGroup, text, correctMark,
        incorrectMark)
REFLECT(Games::Game9Progress, HotFixBaseInheritMono, house, units, houseSprites, unitColors)
REFLECT(Games::Game9, Games::Game, itemContainer, optionPrefab, stage, bottom, optionRowPrefab, optionRows, optionGroup,
        blurMask, optionGroupCanvasGroup, optionGroupContainerMask, progress, optionFontSize)

namespace Games {
namespace {

constexpr auto kFastRule = GameMedalRule::Rule1016;
constexpr const char* kDropSound = "Sound003";

/// A round asks for no more words than this, shown and not shown together, so that any list this long will do.
constexpr int kMostWordsARound = 24;
constexpr int kOptionsARow = 3, kHouseSteps = 5;
/// English words are longer than Chinese ones.
constexpr float kEnglishFontShare = 0.6f;

constexpr float kDimSeconds = 0.5f, kDimAlpha = 0.5f, kPanelSeconds = 0.45f, kVerdictSeconds = 0.5f;
constexpr float kMarkSeconds = 0.6f, kShakeSeconds = 0.5f, kHouseStepSeconds = 0.2f, kHouseSwell = 0.25f;
constexpr Vec2 kShake{10, 0};

/// Draws `count` of `pool` without repeating one.
std::vector<std::string> TakeRandom(std::vector<std::string> pool, int count, Random& random) {
  // Without this check, resize would fill the list up with empty words.
  if (count > std::ssize(pool)) throw std::out_of_range("there are too few words to draw from");
  random.Shuffle(pool);
  pool.resize(count);
  return pool;
}

}  // namespace

// Wrong options come from the shown words and right ones from the rest, so no word lands in both
// groups. Neither list may repeat a word, or the same option could come up twice; ReadWords sees
// to that for the game.
std::vector<Game9OptionModel> DrawOptions(const std::vector<std::string>& words, const std::vector<std::string>& shown,
                                          int rightCount, int wrongCount, Random& random) {
  std::vector<Game9OptionModel> models;
  for (std::string& word : TakeRandom(shown, wrongCount, random)) models.push_back({std::move(word), false});
  const std::set<std::string> seen(shown.begin(), shown.end());
  std::vector<std::string> unseen;
  std::ranges::copy_if(words, std::back_inserter(unseen),
                       [&](const std::string& word) { return !seen.contains(word); });
  for (std::string& word : TakeRandom(std::move(unseen), rightCount, random)) models.push_back({std::move(word), true});
  random.Shuffle(models);
  return models;
}

Game9RoundConfig::Game9RoundConfig(const Json& row)
    : LevelNegativeRoundConfig(row),
      wordsCount(GetInt("WordsCount")),
      displayTime(GetFloat("DisplayTime")),
      correctOptionsCount(GetInt("OptionRightCount")),
      incorrectOptionsCount(GetInt("OptionWrongCount")) {
  Require(wordsCount >= 1 && displayTime > 0, "a round shows words for a while");
  Require(correctOptionsCount >= 1, "a round needs a right option");
  Require(incorrectOptionsCount >= 0 && incorrectOptionsCount <= wordsCount, "wrong options are words that were shown");
  // Wrong options reuse shown words, so they add nothing to the sum: 20 words with 4 right options
  // just fit the limit of 24.
  Require(wordsCount + correctOptionsCount <= kMostWordsARound, "the word list must hold every word a round draws");
}

void Game9Option::OnPointerClick(const PointerEvent&) {
  // The lesson's options only show.
  if (const Ref<Game9> game = GetComponentInParent<Game9>()) game->OnOptionClick(this);
}

void Game9Option::Show(const Game9OptionModel& newModel, float fontSize) {
  model = newModel;
  text->SetText(model.word);
  text->SetFontSize(fontSize);
  backgroundCanvasGroup->SetAlpha(0);
  underlineCanvasGroup->SetAlpha(1);
  correctMark->SetActive(false);
  incorrectMark->SetActive(false);
}

void Game9Option::SetSelected() {
  backgroundCanvasGroup->SetAlpha(1);
  underlineCanvasGroup->SetAlpha(0);
}

Routine Game9Option::ShowVerdict() {
  HOTFIX_ROUTINE();
  if (model.isAnswer) {
    correctMark->SetActive(true);
    co_await WaitSeconds(kMarkSeconds);
  } else {
    incorrectMark->SetActive(true);
    co_await Tween::Punch(face, kShake, kShakeSeconds);
  }
}

void Game9Progress::Init() {
  level = 0;
  house->SetSprite(houseSprites.at(0));
  for (const Ref<Image>& unit : units) unit->SetColor(unitColors.at(0));
}

// level is both the number of built steps and the index of the next empty one: at 2, units[2] is
// coloured and level becomes 3. Only the step from 4 to 5 goes on to swap the house sprite and
// swell it; at 5 nothing happens.
Routine Game9Progress::IncreaseLevel() {
  HOTFIX_ROUTINE();
  const int newLevel = std::min(level + 1, kHouseSteps);
  if (newLevel == level) co_return;
  units.at(level)->SetColor(unitColors.at(1));
  level = newLevel;
  if (newLevel < kHouseSteps) co_return;
  co_await WaitSeconds(kHouseStepSeconds);
  house->SetSprite(houseSprites.at(1));
  co_await Tween::PunchScale(house, kHouseSwell, kHouseStepSeconds * 3, 2);
}

// Undoes the last step in reverse order: from 5 the house first turns unfinished, then units[4] is
// emptied. At 0 nothing happens.
Routine Game9Progress::DecreaseLevel() {
  HOTFIX_ROUTINE();
  const int newLevel = std::max(level - 1, 0);
  if (newLevel == level) co_return;
  if (level == kHouseSteps) {
    house->SetSprite(houseSprites.at(0));
    co_await WaitSeconds(kHouseStepSeconds);
  }
  units.at(newLevel)->SetColor(unitColors.at(0));
  level = newLevel;
}

std::vector<std::string> Game9::ReadWords(bool isEnglish) const {
  std::vector<std::string> found;
  std::set<std::string> seen;
  for (const Json& cells : GetJsonData("Game9DataConfig")) {
    std::string word = Config(cells).GetString(isEnglish ? "Data2" : "Data1");
    // insert copies the word, so it can still be moved afterwards. Repeats are dropped because
    // TakeRandom draws by position and could otherwise show one word twice.
    if (seen.insert(word).second) found.push_back(std::move(word));
  }
  return found;
}

// Counts the words after repeats are dropped, in both languages. With 24 different words and the
// limit in Game9RoundConfig, the draws of a round cannot run short.
void Game9::CheckTables() const {
  for (const bool isEnglish : {false, true}) {
    if (std::ssize(ReadWords(isEnglish)) < kMostWordsARound) throw std::logic_error("the word list is too short");
  }
}

Routine Game9::Init() {
  HOTFIX_ROUTINE();
  const bool isEnglish = GameManager::GetLanguageType() == LanguageType::English;
  // A size of 64 becomes 38.4 and is rounded to 38.
  if (isEnglish) optionFontSize = std::round(optionFontSize * kEnglishFontShare);
  words = ReadWords(isEnglish);
  progress->Init();
  GetGameNode()->FitAbove(stage, bottom);
  co_return;
}

Routine Game9::CommonEnter() {
  HOTFIX_ROUTINE();
  co_await itemContainer->CreateDefaultItemsIfNoItemExists();
  GetGameNode()->ShowHint("记住落下的每一个词", itemContainer->Newest());
  currentRoundWords = TakeRandom(words, Round().wordsCount, Random::Shared());
  for (const std::string& word : currentRoundWords) {
    co_await itemContainer->DropWord(word);
    co_await WaitSeconds(Round().displayTime);
  }
  // Each earlier word was hidden by the card that covered it; the last has none on top and would
  // stay readable beside the options.
  itemContainer->HideTopWord();

  MakeOptions(DrawOptions(words, currentRoundWords, Round().correctOptionsCount, Round().incorrectOptionsCount,
                          Random::Shared()));
  co_await ShowOptions();
  isRoundOver = false;
  // Set only once the panel has landed, so IsAsking turns down taps while it is still moving.
  interactable = true;
  selectedOption = nullptr;
}

void Game9::MakeOptions(const std::vector<Game9OptionModel>& models) {
  for (const Ref<SceneObject>& row : optionRows->Children()) row->Destroy();
  options.clear();
  Ref<SceneObject> row;
  for (const Game9OptionModel& model : models) {
    if (options.size() % kOptionsARow == 0) {
      row = Instantiate(optionRowPrefab, optionRows);
      row->SetActive(true);
    }
    const Ref<Game9Option> option = Instantiate(optionPrefab, row);
    option->Host()->SetActive(true);
    option->Show(model, optionFontSize);
    options.push_back(option);
  }
}

/// Dims the stack and drops the panel in from above the play area.
Routine Game9::ShowOptions() {
  blurMask->SetActive(true);
  Tween::Fade(optionGroupContainerMask, kDimAlpha, kDimSeconds).Ease(Ease::Linear);
  // Read before the panel is moved, as the place to land in; this works round after round because
  // HideOptions puts the panel back there.
  const float rest = optionGroup->AnchoredPosition().y;
  // For a stage 1000 high and a panel 400 high this is 700, which leaves a centred panel's lower
  // edge on the stage's top edge at 500.
  optionGroup->SetAnchoredPosition({0, StageHeight() / 2 + optionGroup->Size().y / 2});
  optionGroupCanvasGroup->SetAlpha(1);
  optionGroupCanvasGroup->blocksRaycasts = optionGroupCanvasGroup->interactable = true;
  PlaySound(kDropSound);
  co_await Tween::MoveAnchoredY(optionGroup, rest, kPanelSeconds).Ease(Ease::OutBack);
}

/// The panel dips, flies up out of the play area, and comes back to its place unseen.
Routine Game9::HideOptions() {
  const float rest = optionGroup->AnchoredPosition().y;
  co_await Tween::MoveAnchoredY(optionGroup, StageHeight() / 2 + optionGroup->Size().y / 2, kPanelSeconds)
      .Ease(Ease::InBack);
  // No co_await separates this from the alpha below, so the panel is not drawn back in place.
  optionGroup->SetAnchoredPosition({0, rest});
  optionGroupCanvasGroup->SetAlpha(0);
  optionGroupCanvasGroup->blocksRaycasts = optionGroupCanvasGroup->interactable = false;
  co_await Tween::Fade(optionGroupContainerMask, 0, kDimSeconds).Ease(Ease::Linear);
  blurMask->SetActive(false);
}

void Game9::OnOptionClick(const Ref<Game9Option>& option) {
  if (!IsAsking()) return;
  // Closes the panel to further taps, so a second one cannot score again in the same round.
  interactable = false;
  selectedOption = option;
  option->SetSelected();
  if (option->Model().isAnswer) {
    if (MedalTasks::IsWithinTerm(kFastRule, GameClocks::RoundSeconds())) ++fastCount;
    Correct();
  } else {
    Incorrect();
  }
  isRoundOver = true;
}

// Leaves selectedOption as it is: still null when nobody tapped, which CommonExit reads as no
// answer.
void Game9::OnTimeOver() {
  HOTFIX();
  interactable = false;
}

Routine Game9::CommonExit() {
  HOTFIX_ROUTINE();
  isRoundOver = interactable = false;
  if (selectedOption) co_await selectedOption->ShowVerdict();
  co_await WaitSeconds(kVerdictSeconds);
  co_await HideOptions();
  if (!selectedOption) co_return;
  if (selectedOption->Model().isAnswer) {
    co_await progress->IncreaseLevel();
  } else {
    co_await progress->DecreaseLevel();
    // Tumble empties the stack, so the next CommonEnter builds a new one; after a right answer the
    // old stack stays and new words drop on it.
    co_await itemContainer->Tumble();
  }
}

void Game9::OnPopulateMedalData(MedalTasks& medals) { medals.Count(kFastRule, fastCount); }

}  // namespace Games
