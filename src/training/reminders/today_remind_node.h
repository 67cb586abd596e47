#pragma once

#include "core/screens/node.h"

class CanvasGroup;
class DataContral;
class Toggle;

/// Lets the user choose the days and the time of the training reminder.
class TodayRemindNode : public Node {
 public:
  void Init() override;
  void Open() override;

 private:
  void OpenOrClose(bool isOn);
  void ConfirmBtnClick();

  Ref<Toggle> radioBtn;
  Ref<CanvasGroup> choices;
  /// Monday first.
  std::vector<Ref<Toggle>> optionArray;
  Ref<DataContral> hourContral, mimuteContral;

  REFLECTED(TodayRemindNode)
};
