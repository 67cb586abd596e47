/*
 * Runs the round of a colour word: a word is drawn with an ink, slides in, and waits for an answer
 * while its ring empties with the round's timer. A click or the end of the time leads to the same
 * judgement, which stores the verdict, counts it and shows it. The stored verdict is the state the
 * rest depends on: while it is empty the ring moves and answers count, and once it is set the
 * round is over.
 */
#include "games/game08_colour_words/game8.h"

#include "core/user_info_model.h"
#include "engine/base/random.h"
#include "engine/tween/tween.h"
#include "engine/ui/surface.h"
#include "engine/ui/text.h"
#include "games/framework/game_node.h"
#include "widgets/animation/common_animation_new.h"

REFLECT(Games::Game8, Games::Game, colors, strs, bgColors, gradient, stage, main, bottom, bg, wrongEffect, text,
        annulus, circle, rightAnim, wrongAnim, Click)

namespace Games {
namespace {

// The same rule sets the time limit for a fast answer and receives the count of them, so the two
// cannot drift apart.
constexpr auto kFastRule = GameMedalRule::Rule1014;

/// The room kept free beside the disc, and above and below it.
constexpr Vec2 kDiscMargins{100, 140};
constexpr float kLastShare = 0.01f;
constexpr float kSlideSeconds = 0.28f, kFadeSeconds = 0.12f, kWrongSeconds = 1;

}  // namespace

// With 4 colours a match comes up in 0.5 + 0.5 / 4 = 62.5% of draws; with 1 colour, in all of
// them.
ColourWord ColourWord::Draw(int colorCount, Random& random) {
  const int ink = random.Range(0, colorCount);
  return {ink, random.Chance(0.5f) ? ink : random.Range(0, colorCount)};
}

bool IsInTime(float ringLeft) { return ringLeft > kLastShare; }

Game8RoundConfig::Game8RoundConfig(const Json& row) : RoundNegativeRoundConfig(row), colorCount(GetInt("ColorCount")) {
  // The smaller palette sets the limit: 8 colours give places 0 to 7, which exist in either
  // palette.
  Require(colorCount >= 1 && colorCount <= kColourBlindColours, "both palettes must have that many colours");
}

Routine Game8::EarlyInit() {
  HOTFIX_ROUTINE();
  // Halving the size counts whole pairs: 6 colours give pairs 0 to 2, and pair 2 reads entries 4
  // and 5.
  const int pair = Random::Shared().Range(0, static_cast<int>(bgColors.size()) / 2);
  gradient->SetGradient({bgColors.at(2 * pair), bgColors.at(2 * pair + 1)});
  co_return;
}

Routine Game8::Init() {
  HOTFIX_ROUTINE();
  // Colours and names are cut alike, because a question's places index both lists. The cut changes
  // the lists themselves, so it must run just once.
  KeepPalette(colors, UserInfoModel::IsAchromatopsia());
  KeepPalette(strs, UserInfoModel::IsAchromatopsia());
  GetGameNode()->FitAbove(stage, bottom, kDiscMargins);
  GameManager::Instance()->mainTimer->ProgressChanged.Add(this, [this](auto, auto, float progress, float) {
    // An empty `isRight` means no verdict yet, not a wrong one. Once there is a verdict the ring
    // stays where the answer stopped it.
    if (IsGaming() && !isRight) ShowTimeLeft(1 - progress);
  });
  co_return;
}

Routine Game8::LevelEnter() {
  HOTFIX_ROUTINE();
  Tween::Fade(bottom, 1, kSlideSeconds);
  co_await RoundEnter();
}

Routine Game8::RoundEnter() {
  HOTFIX_ROUTINE();
  // Clearing the old verdict lets the ring and the clicks work again and keeps the new round from
  // counting as over.
  isRight.reset();
  question = ColourWord::Draw(Round().colorCount, Random::Shared());
  const Color ink = colors.at(question.colorIndex);
  text->SetText(strs.at(question.strsIndex));
  text->SetColor(ink.WithAlpha(0));
  annulus->SetColor(ink.WithAlpha(0));
  circle->SetColor(ink);
  ShowTimeLeft(1);

  main->SetActive(true);
  // Dividing by the stage's scale turns the host's width into the stage's units: 1000 at a scale
  // of 0.5 becomes 2000.
  main->SetAnchoredPosition({Host()->Size().x / stage->LocalScale().x, 0});
  PlaySound("Sound003");
  co_await Tween::MoveAnchoredX(main, 0, kSlideSeconds).Ease(Ease::OutCubic);
  circle->SetActive(true);
  Tween::Fade(annulus, 1, kFadeSeconds);
  co_await Tween::Fade(text, 1, kFadeSeconds);
}

void Game8::ShowTimeLeft(float share) {
  annulus->SetFillAmount(share);
  circle->Host()->Parent()->SetRotation(360 * (1 - share));
}

void Game8::Click(bool isTrue) {
  HOTFIX(isTrue);
  // The ring's fill is the clock here, so what `ShowTimeLeft` last drew decides whether a click
  // counts. A click at 0.01 or less is ignored, which leaves the verdict to `OnTimeOver`.
  if (IsGaming() && !isRight && IsInTime(annulus->FillAmount())) Judge(question.IsRightAnswer(isTrue));
}

void Game8::OnTimeOver() {
  HOTFIX();
  // An answer whose penalty emptied the clock has had its verdict.
  if (!isRight) Judge(false);
}

void Game8::Judge(bool isAnswerRight) {
  // The verdict is stored before the answer is counted, since a penalty can empty the clock and
  // `OnTimeOver` must then find the round already judged.
  isRight = isAnswerRight;
  if (isAnswerRight) {
    Correct();
    ++rightCount;
    if (MedalTasks::IsWithinTerm(kFastRule, GameClocks::RoundSeconds())) ++fastCount;
  } else {
    Incorrect();
  }
  ShowVerdict(isAnswerRight);
}

void Game8::ShowVerdict(bool isAnswerRight) {
  circle->SetActive(false);
  if (isAnswerRight) {
    bg->SetActive(true);
    rightAnim->SetActive(true);
  } else {
    wrongEffect->SetPosition(circle->Host()->Position());
    wrongEffect->SetActive(true);
    wrongAnim->SetActive(true);
    GetGameNode()->PlayEffect(EffectTypes::ColorAndPosition);
  }
}

Routine Game8::RoundExit() {
  HOTFIX_ROUTINE();
  // The comparison holds just for a stored wrong verdict; a right one waits for its animation
  // instead.
  if (isRight == false) co_await WaitSeconds(kWrongSeconds);
  while (rightAnim->IsPlaying()) co_await NextFrame();
  PlaySound("Sound003");
  co_await Tween::MoveAnchoredX(main, -Host()->Size().x / stage->LocalScale().x, kSlideSeconds).Ease(Ease::InCubic);
  for (const Ref<SceneObject>& mark : {main, rightAnim->Host(), wrongAnim->Host(), circle->Host()})
    mark->SetActive(false);
}

void Game8::OnPopulateMedalData(MedalTasks& medals) { medals.Count(kFastRule, fastCount); }

/// The seconds that a right answer took.
std::optional<std::string> Game8::OnPopulateFirstTaskGameString() {
  // The whole level's time is shared among the right answers and rounded up: 50 seconds over 8 is
  // 6.25, shown as 7. Without a right answer it gives 0 instead of dividing by zero.
  return std::to_string(rightCount == 0 ? 0 : CeilToInt(GameClocks::LevelSeconds() / rightCount));
}

}  // namespace Games
