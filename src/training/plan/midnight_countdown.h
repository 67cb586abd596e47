#pragma once

#include "engine/base/date_time.h"
#include "engine/scene/component.h"

class Text;

/// Counts down to midnight by the server's clock, and then asks for the user and the plan of the new day.
class MidnightCountdown : public Component {
 private:
  void Update() override;

  Ref<Text> limitTimeDiscountsTxt;
  std::optional<DateTime> today;

  REFLECTED(MidnightCountdown)
};
