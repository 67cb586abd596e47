#pragma once

#include <vector>

#include "util/hot_fix.h"

class Text;

/// A wheel of numbers, each labelled and named in two digits at least. It sits beside a `ScrollRectChildCenter`:
///
///     <Wheel with="DataContral" item-type="hour"><WheelItem id="model" active="false"/></Wheel>
class DataContral : public HotFixBaseInheritMono {
 public:
  enum class ItemType { Year, Month, Day, Hour, Minute };

  /// Years run from 1900 to last year, hours from 01 to 24, and minutes from 01 round to 00.
  void InitItemWithType();
  /// Hides the days that the month lacks.
  void ShowDayItem(int dayCount);
  int Number() const;
  void SetNumber(int number);

 private:
  ItemType itemType = ItemType::Year;
  Ref<Text> model;
  std::vector<Ref<Text>> textList;

  REFLECTED(DataContral)
};
