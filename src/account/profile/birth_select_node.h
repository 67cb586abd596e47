#pragma once

#include "core/screens/node.h"
#include "engine/base/date_time.h"
#include "widgets/time/data_contral.h"

/// Picks a birth date on three wheels.
class BirthSelectNode : public Node {
 public:
  /// Starts on the stamp `birthday`, unless that is 0. `picked` gets a date that exists.
  static void Pick(int64_t birthday, Callback<DateTime> picked);
  void Init() override;

 private:
  void Update() override;
  int DaysInMonth() const;
  void ConfirmBtnClick();

  Ref<DataContral> yearContral, mouthContral, dayContral;
  Callback<DateTime> onPicked;
  int shownDays = 0;

  REFLECTED(BirthSelectNode)
};
