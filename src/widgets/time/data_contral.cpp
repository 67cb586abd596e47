/*
 * Fills a wheel with one text per number of its type and reads the choice back from the centred
 * item. The item's object name is its label, and that name links the wheel to the scroll component
 * in both directions.
 */
#include "widgets/time/data_contral.h"

#include "engine/base/date_time.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"
#include "widgets/scroll/scroll_rect_child_center.h"

REFLECT(DataContral, HotFixBaseInheritMono, itemType, model)

namespace {

constexpr int kFirstYear = 1900, kMinutesInHour = 60;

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
    // Minute 60 wraps to 0, so the last item of that wheel reads 00.
    item->SetText(Label(itemType == ItemType::Minute ? number % kMinutesInHour : number));
    item->Host()->SetName(item->GetText());
  }
  // The template is gone after this, so a wheel can be filled only once.
  model->Host()->Destroy();
}

void DataContral::ShowDayItem(int dayCount) {
  HOTFIX(dayCount);
  // Index 0 is day 1, so a count of 28 keeps indices 0 to 27. If 31 was chosen, the choice then
  // moves to 28.
  for (int index = 0; index < std::ssize(textList); ++index) textList[index]->SetActive(index < dayCount);
  if (Number() > dayCount) SetNumber(dayCount);
}

int DataContral::Number() const {
  const Ref<SceneObject>& centre = GetComponent<ScrollRectChildCenter>()->CurrentCenter();
  // With nothing centred yet, the first number of the range stands in.
  return centre ? ParseInt(centre->Name()) : RangeOf(itemType).first;
}

void DataContral::SetNumber(int number) { GetComponent<ScrollRectChildCenter>()->SetCenter(Label(number)); }
