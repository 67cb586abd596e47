/*
 * Edits the weekly training reminder. Open loads the stored one from TrainRemindManager into the
 * switches and the time pickers, and ConfirmBtnClick builds a new one from them and registers it.
 */
#include "training/reminders/today_remind_node.h"

#include "core/tips/tip_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"
#include "training/reminders/train_remind_manager.h"
#include "widgets/time/data_contral.h"

REFLECT(TodayRemindNode, Node, radioBtn, choices, optionArray, hourContral, mimuteContral, OpenOrClose, ConfirmBtnClick)

namespace {

constexpr auto kType = TrainRemindManager::RemindEnum::Train;
constexpr float kOffAlpha = 0.4f;

}  // namespace

void TodayRemindNode::Init() {
  HOTFIX();
  Node::Init();
  hourContral->InitItemWithType();
  mimuteContral->InitItemWithType();
}

void TodayRemindNode::Open() {
  HOTFIX();
  Node::Open();
  const auto reminder = TrainRemindManager::Instance()->GetDataForType(kType);
  // Days count from 1 while the switches are indexed from 0: weeks of {1, 3} turn on the first and
  // third switch.
  for (int day = 1; const auto& option : optionArray) option->SetIsOn(std::ranges::count(reminder.weeks, day++) > 0);
  hourContral->SetNumber(reminder.hour);
  mimuteContral->SetNumber(reminder.mintue);
}

void TodayRemindNode::OpenOrClose(bool isOn) {
  HOTFIX(isOn);
  choices->SetAlpha(isOn ? 1 : kOffAlpha);
  choices->blocksRaycasts = isOn;
}

void TodayRemindNode::ConfirmBtnClick() {
  HOTFIX();
  TrainRemindManager::RemindData reminder;
  for (int day = 1; day <= std::ssize(optionArray); ++day) {
    // With the main switch off no day is added, whatever the day switches say. Registering such a
    // reminder removes the old tags and adds none, but the time is still kept.
    if (radioBtn->IsOn() && optionArray[day - 1]->IsOn()) reminder.weeks.push_back(day);
  }
  reminder.hour = hourContral->Number();
  reminder.mintue = mimuteContral->Number();
  TrainRemindManager::Instance()->RegistNotifation(kType, reminder);
  Toast("31017000950");
  Close();
}
