#pragma once

#include "util/hot_fix.h"

/// A banner or button of another feature's screen that opens a campaign's screen by its name. With `activeEnum`, it
/// asks how that campaign stands whenever it is shown, so that the screen opens on fresh information.
class CampaignEntry : public HotFixBaseInheritMono {
 public:
  void Open();

 protected:
  void OnEnable() override;

 private:
  std::string node;
  int activeEnum = 0;

  REFLECTED(CampaignEntry)
};
