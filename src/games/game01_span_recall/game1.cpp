/*
 * Runs the span recall from the first keypad wave to the medal count. LevelEnter picks the keypad
 * and alphabet by language and shows the first span itself; later rounds come through RoundEnter,
 * and both end in ShowSpan, which sets `answer` and opens typing. The keys call DoAppendChar and
 * Erase, and CheckResult gives the verdict once enough characters are in. `isRight` ties these
 * together: while it is empty the round is undecided, and RoundExit reads it to choose the
 * animation. LevelExit starts with RoundExit, so the last round is closed there.
 */
#include "games/game01_span_recall/game1.h"

#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/framework/game_node.h"

REFLECT(Games::Game1InputObject, HotFixBaseInheritMono, cg)
REFLECT(Games::Game1InputNumber, Games::Game1InputObject, label, pointerCircle)
REFLECT(Games::Game1InputButton, Games::Game1InputObject, function)
REFLECT(Games::Game1Keypad, HotFixBaseInheritMono, inputObjects, columnCount)
REFLECT(Games::Game1, Games::Game, characterPrefab, questionBoardText, positiveText, invertedText, stage, questionBoard,
        questionBoardCover, displayer, hint, textMask, input1, input2)

namespace Games {
namespace {

constexpr auto kFastRule = GameMedalRule::Rule1001;
constexpr const char *kDigits = "0123456789", *kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", *kKeySound = "Sound121";

constexpr float kWaveStepSeconds = 0.05f, kPressSeconds = 0.05f, kFadeSeconds = 0.2f, kPopSeconds = 0.15f;
constexpr float kBeatSeconds = 0.1f, kPauseSeconds = 0.5f, kMistakeSeconds = 2, kShakeSeconds = 0.4f;
constexpr Vec2 kShake{28, 0};

}  // namespace

std::string DrawSpan(int count, std::string_view alphabet, Random& random) {
  if (count < 1) throw std::out_of_range("count");
  std::string span;
  while (std::ssize(span) < count) span += random.Pick(alphabet);
  return span;
}

Game1RoundConfig::Game1RoundConfig(const Json& row)
    : RoundPositiveRoundConfig(row),
      digits(GetInt("Digits")),
      stayTime(GetFloat("StayTime")),
      covered(GetFlag("Covered")),
      isReversed(GetFlag("Order")) {
  // Checked as the row is read, so that DrawSpan does not throw in the middle of a level.
  Require(digits >= 1, "a span has at least one character");
}

void Game1InputNumber::OnPointerClick(const PointerEvent&) {
  GetComponentInParent<Game1>()->DoAppendChar(label->GetText());
}

void Game1InputNumber::OnPointerDown(const PointerEvent&) {
  if (GetComponentInParent<Game1>()->IsTyping()) Tween::Scale(pointerCircle, 1, kPressSeconds);
}

// Clears the circle even if typing ended while the key was held. The tween is killed first, or it
// would scale the circle up again.
void Game1InputNumber::OnPointerUp(const PointerEvent&) {
  Tween::Of(pointerCircle).Kill();
  pointerCircle->SetScale(0);
}

void Game1InputButton::OnPointerClick(const PointerEvent&) { GetComponentInParent<Game1>()->Erase(function); }

// Delays each key by its diagonal, row plus column. With 12 keys in 3 columns the last key is on
// diagonal 3 + 2 = 5: it fades in after 0.25 s, but goes out first, with no delay.
Routine Game1Keypad::Wave(bool isIn) {
  HOTFIX_ROUTINE(isIn);
  const int count = static_cast<int>(inputObjects.size());
  // An upper bound on the diagonals in use. If the last row is not full the bound may have no key,
  // but the delays on the way out never fall below zero.
  const int lastDiagonal = (count - 1) / columnCount + columnCount - 1;
  for (int index = 0; index < count; ++index) {
    const int diagonal = index / columnCount + index % columnCount;
    Tween::Fade(inputObjects[index]->Host(), isIn ? Game1InputObject::kRestingAlpha : 0, kFadeSeconds)
        .Delay(kWaveStepSeconds * (isIn ? diagonal : lastDiagonal - diagonal));
  }
  co_await Tween::Under(Host());
  co_await WaitSeconds(kPauseSeconds);
}

// Digit and letter keys go to full opacity, while the erasing keys keep the resting 0.7.
void Game1Keypad::LightUp() {
  for (const Ref<Game1InputObject>& key : inputObjects) key->cg->SetAlpha(key->ReadyAlpha());
}

Routine Game1::LevelEnter() {
  HOTFIX_ROUTINE();
  const bool isEnglish = GameManager::GetLanguageType() == LanguageType::English;
  alphabet = isEnglish ? kLetters : kDigits;
  keypad = isEnglish ? input2 : input1;
  keypad->SetActive(true);
  GetGameNode()->FitAbove(stage, keypad->Host());

  // Must precede DirectionHint(), which picks its text by this field.
  isReversed = Round().isReversed;
  DirectionHint()->SetAlpha(1);
  Tween::Fade(stage, 1, kFadeSeconds);
  co_await keypad->Wave(true);
  co_await ShowSpan();
}

Routine Game1::RoundEnter() {
  HOTFIX_ROUTINE();
  if (Round().isReversed != isReversed) {
    // The old hint has to fade out before `isReversed` changes, because DirectionHint() returns
    // the other text from then on.
    co_await Tween::Fade(DirectionHint(), 0, kFadeSeconds);
    isReversed = Round().isReversed;
    Tween::Fade(DirectionHint(), 1, kFadeSeconds);
    Tween::PunchScale(hint, 0.15f, kPauseSeconds, 4);
    co_await WaitSeconds(kPauseSeconds);
  }
  co_await ShowSpan();
}

Routine Game1::ShowSpan() {
  const std::string span = DrawSpan(Round().digits, alphabet, Random::Shared());
  // The board shows the span as drawn; only the expected answer is turned round. A reversed 4271
  // must be typed as 1724.
  answer = isReversed ? std::string(span.rbegin(), span.rend()) : span;
  questionBoardText->SetText(span);
  questionBoardCover->SetActive(Round().covered);
  // The mask draws back in the direction of typing.
  textMask->SetFill(FillMethod::Horizontal, isReversed ? FillOrigin::Left : FillOrigin::Right);
  textMask->SetFillAmount(1);
  questionBoard->SetActive(true);
  co_await Tween::Fill(textMask, 0, kBeatSeconds);
  co_await WaitSeconds(Round().stayTime);
  keypad->LightUp();
  questionBoard->SetActive(false);
  // Opens typing, so it comes last: a verdict left from the round before keeps IsTyping false
  // while the new span is on show.
  isRight.reset();
}

// Objects are added when the row outgrows them and never removed. After a row of five, typing two
// characters shows two and hides three.
void Game1::SetTyped(std::string value) {
  typed = std::move(value);
  while (characters.size() < typed.size()) characters.push_back(Instantiate(characterPrefab));
  for (size_t index = 0; index < characters.size(); ++index) {
    characters[index]->SetActive(index < typed.size());
    if (index < typed.size()) characters[index]->SetText(typed.substr(index, 1));
  }
}

void Game1::DoAppendChar(const std::string& character) {
  HOTFIX(character);
  if (!IsTyping()) return;
  PlaySound(kKeySound);
  SetTyped(typed + character);
  // Valid because SetTyped has just made an object for each typed character; this relies on a
  // key's label not being empty.
  const Ref<SceneObject> added = characters[typed.size() - 1]->Host();
  added->SetScale(0.5f);
  Tween::Scale(added, 1, kPopSeconds).Ease(Ease::OutBack);
  CheckResult();
}

void Game1::Erase(Game1InputButtonFunction function) {
  HOTFIX(function);
  if (!IsTyping()) return;
  PlaySound(kKeySound);
  // An empty row takes the same path as Clear, so that 1 is not subtracted from a size of zero.
  const bool erasesAll = function == Game1InputButtonFunction::Clear || typed.empty();
  SetTyped(erasesAll ? "" : typed.substr(0, typed.size() - 1));
}

void Game1::CheckResult() {
  // Nothing is judged before the row is full, so an early slip can still be erased. For a span of
  // four, the fourth character gives the verdict and can no longer be taken back.
  if (typed.size() < answer.size()) return;
  // Set before Correct or Incorrect is called, so by then the round counts as over and further
  // keys are ignored.
  isRight = typed == answer;
  if (!*isRight) return Incorrect();
  if (MedalTasks::IsWithinTerm(kFastRule, GameClocks::RoundSeconds())) ++fastCount;
  Correct();
}

Routine Game1::RoundExit() {
  HOTFIX_ROUTINE();
  co_await Tween::Under(displayer);
  // Compared with true and false explicitly, since an empty `isRight`, as in a skipped round, must
  // match neither branch.
  if (isRight == true) {
    GetGameNode()->gameResult->PlayCorrectResult();
  } else if (isRight == false) {
    co_await ShowMistake();
  }
  co_await GetGameNode()->gameResult->WaitForGameResultCommonAnimationCompleted();
  SetTyped("");
  co_await WaitSeconds(kPauseSeconds);
}

/// Shows the span again, above what was typed.
Routine Game1::ShowMistake() {
  GetGameNode()->gameResult->PlayIncorrectResult();
  GetGameNode()->PlayEffect(EffectTypes::Color);
  Tween::Punch(displayer, kShake, kShakeSeconds);
  // A covered round is uncovered too, so the player can compare the span with the typed row, which
  // RoundExit clears only afterwards.
  questionBoardCover->SetActive(false);
  questionBoard->SetActive(true);
  co_await WaitSeconds(kMistakeSeconds);
  questionBoard->SetActive(false);
  co_await WaitSeconds(kBeatSeconds);
}

Routine Game1::LevelExit() {
  HOTFIX_ROUTINE();
  co_await RoundExit();
  Tween::Fade(stage, 0, kFadeSeconds);
  co_await keypad->Wave(false);
}

void Game1::OnPopulateMedalData(MedalTasks& medals) { medals.Count(kFastRule, fastCount); }

}  // namespace Games
