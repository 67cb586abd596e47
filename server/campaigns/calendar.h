#pragma once

#include "server/core/call.h"

namespace server {

/// A campaign of the calendar in content ("CampaignCalendar") that runs now: on its days of this year, or because an
/// operator started it.
struct RunningCampaign {
  int id = 0;
  /// What an operator calls it.
  std::string name;
  /// The kind that the app asks about; 0 for a campaign that only has a landing page.
  int kind = 0;
  /// The whole window that it runs in, its last millisecond included.
  Time start = 0, end = 0;
  /// What the landing page, the pop-up and the pendant show; empty for none.
  std::string json;
  /// The lifelong membership that its flash sale sells, or 0.
  int flashSaleProduct = 0;
};

/// In the calendar's order.
std::vector<RunningCampaign> RunningCampaigns(Call& call);
std::optional<RunningCampaign> RunningCampaignOf(Call& call, ActiveEnum kind);

/// Starts the campaign now, for as many days as it lasts on the calendar, or ends it now. False for a name that the
/// calendar does not have.
bool StartCampaignNow(Call& call, const std::string& name);
bool EndCampaignNow(Call& call, const std::string& name);
/// Every name of the calendar, for an operator's help.
std::vector<std::string> CampaignNames(Call& call);

}  // namespace server
