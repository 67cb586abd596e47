/*
 * Builds the strip of today's tasks and animates its progress. InitProgress clears the container,
 * works out the current task from the reply, and adds an item per task with a state from StateOf,
 * plus a report item when games are given. An item shows the mark for its state, and one that was
 * just finished replays the change from current to ticked. Separately, ProgressItemAnim raises a
 * chart line over successive frames.
 */
#include "widgets/plan/train_progress_group.h"

#include "core/hooks/game_hooks.h"
#include "core/media/audio_manager.h"
#include "core/user_info_model.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "widgets/chart/broken_line_image.h"

REFLECT(TrainProgressItem, HotFixBaseInheritMono, finishObj, currentObj, noFinishObj, circleObj, resultObj, numberTexts,
        typeName, color1, color2)
REFLECT(TrainProgressGroup, HotFixBaseInheritMono, playAnimation, container, placeholderPrefab, itemPrefab)
REFLECT(ProgressItemAnim, HotFixBaseInheritMono, speed)

namespace {

using State = TrainProgressItem::State;

constexpr float kTickDelay = 0.5f, kRippleSeconds = 1.5f, kSecondRippleScale = 0.5f;

// With `current` at 3 and animation on, tasks 1 to 4 become Finished, JustFinished, Current and
// Pending. Without animation, task 2 is plain Finished.
State StateOf(int number, int current, bool animates) {
  if (number >= current) return number == current ? State::Current : State::Pending;
  return animates && number == current - 1 ? State::JustFinished : State::Finished;
}

/// The task that follows the games is the reading.
std::string LabelOf(const std::vector<int>& games, int index) {
  if (index >= std::ssize(games)) return "阅读训练";
  // An ability's name, such as 提升信息搜索, stands alone without its verb.
  constexpr int kVerbLength = 2, kLabelLength = 4;
  return Utf::Substring(GameHooks::Current().dimensionName(GameHooks::Current().dimension(games[index])), kVerbLength,
                        kLabelLength);
}

}  // namespace

void TrainProgressItem::Init(State state, int number, const std::string& label) {
  HOTFIX(state, number, label);
  for (const auto& text : numberTexts) text->SetText(std::to_string(number));
  typeName->SetActive(!label.empty());
  typeName->SetText(label);
  typeName->SetColor(state == State::Pending ? color1 : color2);
  ShowMark(state);
  if (state == State::JustFinished) StartRoutine(FromCurrentToFinishedAnimationEnumerator());
}

void TrainProgressItem::ShowMark(State state) {
  finishObj->SetActive(state == State::Finished || state == State::JustFinished);
  currentObj->SetActive(state == State::Current);
  noFinishObj->SetActive(state == State::Pending);
  resultObj->SetActive(state == State::Result);
}

Routine TrainProgressItem::FromCurrentToFinishedAnimationEnumerator() {
  HOTFIX_ROUTINE();
  // Puts the current mark back first, so that the tick has something to replace after the delay.
  ShowMark(State::Current);
  co_await WaitSeconds(kTickDelay);
  ShowMark(State::Finished);
  finishObj->SetScale(0);
  // Not awaited, so the tick springs up while the ripples run.
  Tween::Scale(finishObj, 1, kRippleSeconds).Ease(Ease::OutElastic);
  circleObj->SetActive(true);
  const auto ripple = circleObj->GetComponent<Graphic>();
  // Two ripples, one after the other: the first grows from nothing, the second from half size.
  // Each starts opaque again, since the one before has faded the graphic out.
  for (const float from : {0.f, kSecondRippleScale}) {
    circleObj->SetScale(from);
    ripple->SetAlpha(1);
    Tween::Fade(ripple, 0, kRippleSeconds);
    co_await Tween::Scale(circleObj, 1, kRippleSeconds);
  }
  circleObj->SetActive(false);
}

void TrainProgressGroup::InitProgress(const protocol::TodayTask& todayTask, bool isSettle,
                                      const std::optional<std::vector<int>>& games) {
  HOTFIX(todayTask, isSettle, games);
  container->DestroyChildren();
  const bool isFinished = todayTask.taskfinish();
  // On a finished day the current number lies one past the last task, so four tasks give 5 and all
  // four count as finished. A task number that cannot be parsed counts as 1.
  const int current = isFinished ? todayTask.taskcount() + 1 : TryParseInt(todayTask.tasknumber()).value_or(1);
  for (int index = 0; index < todayTask.taskcount(); ++index) {
    AddItem()->Init(StateOf(index + 1, current, playAnimation && !isFinished), index + 1,
                    games ? LabelOf(*games, index) : "");
  }
  if (games) AddItem()->Init(State::Result, 0, "训练报告");

  const int reached = isFinished ? 0 : current;
  // The order of the conditions matters: the stored number is replaced only when settling with a
  // task already done. Settling again at the same number finds it unchanged and plays no sound.
  if (isSettle && current > 1 && std::exchange(UserInfoModel::Instance()->currentTaskNum, reached) != reached)
    AudioManager::Instance()->PlayTempSound("Sound201");
}

Ref<TrainProgressItem> TrainProgressGroup::AddItem() {
  // Placeholders go between items only, so three items make five children. This relies on the
  // container having been emptied before the first item.
  if (container->ChildCount() > 0) Instantiate(placeholderPrefab, container);
  return Instantiate(itemPrefab, container);
}

Routine ProgressItemAnim::Play() {
  HOTFIX_ROUTINE();
  const auto line = GetComponent<BrokenLineImage>();
  // A copy of the final points. Each frame scales from it, because scaling the line's own points
  // again and again would compound the factors.
  const std::vector<Vec2> targets = line->allPoints;
  for (float risen = 0; risen < 1;) {
    // The cap at 1 makes the last frame restore the exact heights. At a speed of 0.01 that takes
    // about a hundred frames; the loop needs a positive speed to end.
    risen = std::min(risen + speed, 1.f);
    line->allPoints = targets;
    for (Vec2& point : line->allPoints) point.y *= risen;
    line->MarkDirty();
    co_await NextFrame();
  }
}
