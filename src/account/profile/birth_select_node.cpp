#include "account/profile/birth_select_node.h"

#include "account/profile/profile_texts.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"
#include "widgets/scroll/scroll_rect_child_center.h"

REFLECT(DataContral, HotFixBaseInheritMono, itemType, model)
REFLECT(BirthSelectNode, Node, yearContral, mouthContral, dayContral, ConfirmBtnClick)

namespace {

constexpr int kFirstYear = 1900, kUsualYear = 1990, kMinutesInHour = 60;

std::string Label(int number) { return ToString(number, "00"); }

std::pair<int, int> RangeOf(DataContral::ItemType type) {
  using enum DataContral::ItemType;
  switch (type) {
    case Year: return {kFirstYear, DateTime::Now().Year() - 1};
    case Month: return {1, 12};
    case Day: return {1, 31};
    case Hour: return {1, 24};
    case Minute: return {1, kMinutesInHour};
  }
}

}  // namespace

void DataContral::InitItemWithType() {
  HOTFIX();
  const auto [first, last] = RangeOf(itemType);
  for (int number = first; number <= last; ++number) {
    const Ref<Text> item = textList.emplace_back(Instantiate(model));
    item->SetText(Label(itemType == ItemType::Minute ? number % kMinutesInHour : number));
    item->Host()->SetName(item->GetText());
  }
  model->Host()->Destroy();
}

void DataContral::ShowDayItem(int dayCount) {
  HOTFIX(dayCount);
  for (int index = 0; index < std::ssize(textList); ++index) textList[index]->SetActive(index < dayCount);
  if (Number() > dayCount) SetNumber(dayCount);
}

int DataContral::Number() const {
  const Ref<SceneObject>& centre = GetComponent<ScrollRectChildCenter>()->CurrentCenter();
  return centre ? ParseInt(centre->Name()) : RangeOf(itemType).first;
}

void DataContral::SetNumber(int number) { GetComponent<ScrollRectChildCenter>()->SetCenter(Label(number)); }

void BirthSelectNode::Pick(int64_t birthday, Callback<DateTime> picked) {
  HOTFIX_STATIC(birthday, picked);
  const DateTime date = birthday == 0 ? DateTime(kUsualYear, 1, 1) : ProfileTexts::BirthDate(birthday);
  const auto node = NodeManager::OpenFloatNode<BirthSelectNode>();
  node->onPicked = std::move(picked);
  node->yearContral->SetNumber(date.Year());
  node->mouthContral->SetNumber(date.Month());
  node->dayContral->SetNumber(date.Day());
}

void BirthSelectNode::Init() {
  HOTFIX();
  Node::Init();
  for (const auto& wheel : {yearContral, mouthContral, dayContral}) wheel->InitItemWithType();
}

int BirthSelectNode::DaysInMonth() const {
  return DateTime::DaysInMonth(yearContral->Number(), mouthContral->Number());
}

void BirthSelectNode::Update() {
  const int days = DaysInMonth();
  if (std::exchange(shownDays, days) != days) dayContral->ShowDayItem(days);
}

void BirthSelectNode::ConfirmBtnClick() {
  HOTFIX();
  onPicked(DateTime(yearContral->Number(), mouthContral->Number(), std::min(dayContral->Number(), DaysInMonth())));
  Close();
}
