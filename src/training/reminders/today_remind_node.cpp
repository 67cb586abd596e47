#include "training/reminders/today_remind_node.h"

#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "training/reminders/train_remind_manager.h"
#include "widgets/scroll/scroll_rect_child_center.h"

REFLECT(TodayRemindNode, Node, radioBtn, choices, optionArray, hourCenter, munitumCenter, wheelEntry, OpenOrClose,
        ConfirmBtnClick)

namespace {

constexpr auto kType = TrainRemindManager::RemindEnum::Train;
constexpr int kHours = 24, kMinutes = 60;
constexpr float kOffAlpha = 0.4f;

std::string EntryName(int number) { return ToString(number, "00"); }

void FillWheel(const Ref<ScrollRectChildCenter>& wheel, const Ref<Text>& prototype, int first, int count) {
  for (int number = first; number < first + count; ++number) {
    const Ref<Text> entry = Instantiate(prototype, wheel->GetComponent<ScrollView>()->Content());
    entry->Host()->SetName(EntryName(number));
    entry->SetText(EntryName(number));
  }
}

}  // namespace

void TodayRemindNode::Init() {
  HOTFIX();
  Node::Init();
  FillWheel(hourCenter, wheelEntry, 1, kHours);
  FillWheel(munitumCenter, wheelEntry, 0, kMinutes);
}

void TodayRemindNode::Open() {
  HOTFIX();
  Node::Open();
  const auto reminder = TrainRemindManager::Instance()->GetDataForType(kType);
  for (int day = 1; const auto& option : optionArray) option->SetIsOn(std::ranges::count(reminder.weeks, day++) > 0);
  hourCenter->SetCenter(EntryName(reminder.hour));
  munitumCenter->SetCenter(EntryName(reminder.mintue));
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
    if (radioBtn->IsOn() && optionArray[day - 1]->IsOn()) reminder.weeks.push_back(day);
  }
  if (hourCenter->CurrentCenter() && munitumCenter->CurrentCenter()) {
    reminder.hour = ParseInt(hourCenter->CurrentCenter()->Name());
    reminder.mintue = ParseInt(munitumCenter->CurrentCenter()->Name());
  }
  TrainRemindManager::Instance()->RegistNotifation(kType, reminder);
  Toast("31017000950");
  Close();
}
