/*
 * Shows a run of pictures in a window and asks each round for the one shown `backNumber` pictures
 * earlier. LevelEnter() shows the first pictures without a question; RoundEnter() then adds one a
 * round and deals options around the answer. DrawPicture() also records its picture in `answers`,
 * so it must run just once for each picture shown. `operatedItem` limits a round to one pick, and
 * `feedback` holds back the exit until the verdict has played.
 */
#include "games/game06_look_back/game6.h"

#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/framework/game_node.h"
#include "zorl/engine/scroll_layout_group.h"
#include "zorl/engine/waiters.h"

REFLECT(Games::Game6Item, HotFixBaseInheritMono, background, icon, correctMark, incorrectMark, normalColor,
        correctColor, incorrectColor)
REFLECT(Games::Game6, Games::Game, definedSprites, itemPrefab, stage, bottom, groupTargetAndTexts, groupItemsContainer,
        groupTarget, targetImages, text1, text2)

namespace Games {
namespace {

constexpr auto kFastRule = GameMedalRule::Rule1014;
constexpr int kNoPicture = -1;
constexpr const char* kSlideSound = "Sound003";

constexpr float kFirstOnesShowTime = 2, kSwitchSeconds = 0.2f, kRegroupPauseSeconds = 0.25f, kGlideSeconds = 0.35f;
constexpr float kVerdictSeconds = 0.45f, kLeaveStepSeconds = 0.05f;
constexpr Vec2 kShake{20, 0};

}  // namespace

// Draws different pictures, the answer among them, and then adds mirrored twins of some. 6 options
// with 2 mirrored are 4 different pictures, two of which get a twin.
std::vector<Game6ItemModel> DrawOptions(int answer, int pictureCount, int optionCount, int mirroredCount,
                                        Random& random) {
  const int differentCount = optionCount - mirroredCount;
  if (differentCount > pictureCount) throw std::out_of_range("there are too few pictures");
  std::vector<Game6ItemModel> options;
  for (int picture = 0; picture < pictureCount; ++picture) {
    if (picture != answer) options.push_back({picture});
  }
  random.Shuffle(options);
  options.resize(differentCount - 1);
  options.push_back({answer});
  // The first `mirroredCount` options get the twins. Left at the end, the answer would get one
  // only if all the others did too.
  random.Shuffle(options);
  for (int index = 0; index < mirroredCount; ++index) options.push_back({options[index].spriteIndex, true});
  random.Shuffle(options);
  return options;
}

// SimilarOptionsNumber counts both halves of each pair, so 4 of them make 2 mirrored options.
Game6RoundConfig::Game6RoundConfig(const Json& row)
    : LevelNegativeRoundConfig(row),
      optionCount(GetInt("OptionsNumber")),
      backNumber(GetInt("backNumber")),
      mirroredCount(GetInt("SimilarOptionsNumber") / 2) {
  Require(backNumber >= 1 && optionCount >= 1, "there must be an earlier picture to pick");
  Require(2 * mirroredCount <= optionCount, "every mirrored option needs its original");
}

void Game6Item::OnPointerClick(const PointerEvent&) { GetComponentInParent<Game6>()->OnItemClick(this); }

void Game6Item::Show(Game6ItemModel newModel, const SpritePtr& sprite) {
  model = newModel;
  icon->SetSprite(sprite);
  // Items are reused from round to round, so an unmirrored picture has to set the scale back to 1.
  icon->Host()->SetLocalScale({model.reversed ? -1 : 1, 1, 1});
}

Routine Game6Item::ShowVerdict(bool isRight) {
  HOTFIX_ROUTINE(isRight);
  const Ref<SceneObject> mark = isRight ? correctMark : incorrectMark;
  background->SetColor(isRight ? correctColor : incorrectColor);
  mark->SetActive(true);
  if (!isRight) Tween::Punch(background, kShake, kVerdictSeconds);
  co_await WaitSeconds(kVerdictSeconds);
  mark->SetActive(false);
  background->SetColor(normalColor);
}

/// In the stage's units.
float Game6::ScreenHeight() const { return Host()->Size().y / stage->LocalScale().y; }

const SpritePtr& Game6::DrawPicture(int excluded) {
  const int count = static_cast<int>(definedSprites.size());
  // Steps of 1 to count - 1 reach every picture but the excluded one: of 5, with 3 excluded, they
  // give 4, 0, 1 or 2. From kNoPicture, which is -1, steps of 1 to count give 0 to count - 1.
  const int step = Random::Shared().Range(1, excluded == kNoPicture ? count + 1 : count);
  return definedSprites[answers.emplace_back((excluded + step) % count)];
}

Routine Game6::LevelEnter() {
  HOTFIX_ROUTINE();
  const int backNumber = Round().backNumber;
  text1->SetText(Format("{0}-back", backNumber));
  text2->SetText(Format("请在下方选出与向前数{0}张一致的画", backNumber));
  targetImages[0]->SetSprite(DrawPicture(kNoPicture));
  GetGameNode()->FitAbove(stage, bottom);

  // Until there are options, the window has the middle of the stage.
  const Vec2 home = groupTargetAndTexts->AnchoredPosition();
  groupTargetAndTexts->SetAnchoredPosition({0, -ScreenHeight()});
  groupTargetAndTexts->SetActive(true);
  PlaySound(kSlideSound);
  co_await Tween::MoveAnchoredY(groupTargetAndTexts, 0, kGlideSeconds).Ease(Ease::OutCubic);
  co_await WaitSeconds(kFirstOnesShowTime);
  while (std::ssize(answers) < backNumber) {
    co_await TargetSwitchEnumerator(answers.back());
    co_await WaitSeconds(kFirstOnesShowTime);
  }
  // Not awaited: the delay of 0.2 + 0.25 seconds spans the picture switch and the pause in
  // RoundEnter(), so the window makes way just as the first options rise.
  Tween::MoveAnchored(groupTargetAndTexts, home, kGlideSeconds).Delay(kSwitchSeconds + kRegroupPauseSeconds);
  co_await RoundEnter();
}

Routine Game6::RoundEnter() {
  HOTFIX_ROUTINE();
  const int answer = Answer().spriteIndex;
  // The new picture may be any but the answer, so the window doesn't show what is asked for.
  co_await TargetSwitchEnumerator(answer);
  co_await ItemsUpdateEnumerator(DrawOptions(answer, static_cast<int>(definedSprites.size()), Round().optionCount,
                                             Round().mirroredCount, Random::Shared()));
  // Until here a pick from the round before blocks OnItemClick(), so nothing can be chosen while
  // the options change.
  operatedItem = nullptr;
}

Routine Game6::TargetSwitchEnumerator(int excluded) {
  PlaySound(kSlideSound);
  targetImages[1]->SetSprite(DrawPicture(excluded));
  co_await Zorl::UnityCoreModule::WaitDuring(kSwitchSeconds, [this](float t) { groupTarget->SetCenterIndex(t); });
  // Slot 0 takes over the picture before the view jumps back to it, so the jump can't be seen.
  targetImages[0]->SetSprite(targetImages[1]->GetSprite());
  groupTarget->SetCenterIndex(0);
}

/// Surplus options sink below the screen, new ones rise from there, and the others glide to their new places.
Routine Game6::ItemsUpdateEnumerator(std::vector<Game6ItemModel> itemModels) {
  const size_t count = itemModels.size();
  // An equal number of options keeps its layout, and the pictures just change in place.
  const bool regroups = items.size() != count;
  if (regroups) co_await WaitSeconds(kRegroupPauseSeconds);
  for (size_t index = count; index < items.size(); ++index)
    Tween::MoveAnchoredY(items[index]->background, -ScreenHeight(), kSwitchSeconds).Ease(Ease::InCubic);
  if (items.size() > count) co_await Tween::Under(groupItemsContainer);
  for (; items.size() > count; items.pop_back()) items.back()->Host()->Destroy();

  std::vector<Vec2> starts;
  // Noted before new items and the rebuilt layout shift the slots. Only the backgrounds are
  // animated, so each can start from its old place and glide to {0, 0} in its new slot. From 4
  // options to 6, the first four glide and the last two rise.
  for (const Ref<Game6Item>& item : items) starts.push_back(item->background->Host()->Position());
  while (items.size() < count) items.push_back(Instantiate(itemPrefab, groupItemsContainer));
  for (size_t index = 0; index < count; ++index)
    items[index]->Show(itemModels[index], definedSprites[itemModels[index].spriteIndex]);
  if (!regroups) co_return;

  // Has to come before the positions below are read, since a new option rises in the column of its
  // own slot.
  Layout::Rebuild();
  for (size_t index = 0; index < count; ++index) {
    const Ref<SceneObject> face = items[index]->background->Host();
    face->SetPosition(index < starts.size() ? starts[index] : Vec2(face->Position().x, -face->Size().y));
    Tween::MoveAnchored(face, {0, 0}, kGlideSeconds).Ease(Ease::OutCubic);
  }
  co_await Tween::Under(groupItemsContainer);
}

void Game6::OnItemClick(const Ref<Game6Item>& item) {
  if (!IsGaming() || operatedItem) return;
  // Set before Judge(), so that OnTimeOver() finds the pick if the penalty uses up the time.
  operatedItem = item;
  const bool isRight = item->Model() == Answer();
  Judge(isRight);
  feedback = item->StartRoutine(item->ShowVerdict(isRight));
  if (!isRight) GetGameNode()->PlayEffect(EffectTypes::Color);
}

void Game6::OnTimeOver() {
  HOTFIX();
  // A pick whose penalty emptied the clock has had its verdict.
  if (!operatedItem) Judge(false);
}

void Game6::Judge(bool isRight) {
  if (isRight) {
    Correct();
    if (MedalTasks::IsWithinTerm(kFastRule, GameClocks::RoundSeconds())) ++fastCount;
  } else {
    Incorrect();
  }
}

Routine Game6::RoundExit() {
  HOTFIX_ROUTINE();
  // Lets the verdict finish before the options change. After a round without a pick there is
  // nothing to wait for.
  if (feedback.IsRunning()) co_await feedback;
}

Routine Game6::LevelExit() {
  HOTFIX_ROUTINE();
  co_await RoundExit();
  for (const Ref<Game6Item>& item : items | std::views::reverse) {
    Tween::MoveAnchoredY(item->background, -ScreenHeight(), kSwitchSeconds).Ease(Ease::InCubic);
    co_await WaitSeconds(kLeaveStepSeconds);
  }
  PlaySound(kSlideSound);
  // Waiting for the window covers the options too: the last of them starts 0.05 seconds earlier
  // and takes the same 0.2.
  co_await Tween::MoveAnchoredY(groupTargetAndTexts, -ScreenHeight(), kSwitchSeconds).Ease(Ease::InCubic);
}

void Game6::OnPopulateMedalData(MedalTasks& medals) { medals.Count(kFastRule, fastCount); }

}  // namespace Games
