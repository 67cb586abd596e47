// The campaigns that the app shows, as the calendar runs them: the landing page, pop-up and pendant of each in turn,
// the kinds that run, and what each kind says of itself.

#include "server/campaigns/campaigns.h"

#include "server/core/domain.h"
#include "server/membership/membership.h"
#include "server/membership/shop.h"

namespace server {
namespace {

std::map<ActiveEnum, ActiveInfoFiller>& Fillers() {
  static std::map<ActiveEnum, ActiveInfoFiller> fillers;
  return fillers;
}

/// The first running campaign with a landing page that the app has not shown yet.
RequestShowActive_S2C NextCampaign(Call& call, const RequestShowActive_C2S& request) {
  RequestShowActive_S2C reply;
  reply.set_showactive(false);
  const auto& shown = request.finishshowactiveid();
  for (const RunningCampaign& campaign : RunningCampaigns(call)) {
    if (campaign.json.empty() || std::ranges::count(shown, campaign.id) > 0) continue;
    reply.set_showactive(true);
    reply.set_activejson(campaign.json);
    break;
  }
  return reply;
}

RequestUserActiveList_S2C RunningKinds(Call& call, const RequestUserActiveList_C2S&) {
  RequestUserActiveList_S2C reply;
  for (const RunningCampaign& campaign : RunningCampaigns(call)) {
    if (ActiveEnum_IsValid(campaign.kind)) reply.add_useractiveinfo()->set_activeenum(ActiveEnum(campaign.kind));
  }
  return reply;
}

RequestActiveInfo_S2C CampaignInfo(Call& call, const RequestActiveInfo_C2S& request) {
  RequestActiveInfo_S2C reply;
  reply.set_activeenum(request.activeenum());
  const auto campaign = RunningCampaignOf(call, request.activeenum());
  if (campaign) {
    reply.set_activestarttime(campaign->start);
    reply.set_activeendtime(campaign->end);
  }
  if (const auto filler = Fillers().find(request.activeenum()); filler != Fillers().end())
    filler->second(call, campaign ? &*campaign : nullptr, reply);
  return reply;
}

/// The group campaign's entry on the plan tab, while the campaign runs, for one who is not a member yet. Its offer is
/// the day's: it counts down to midnight, or to the campaign's end if that comes first.
RequestShowPendantInfo_S2C GroupEntry(Call& call, const RequestShowPendantInfo_C2S&) {
  RequestShowPendantInfo_S2C reply;
  const auto campaign = RunningCampaignOf(call, JOIN_GROUP_ACTIVE);
  reply.set_ispopups(campaign && !MembershipOf(call, call.user).IsMember());
  if (reply.ispopups()) reply.set_countdown(std::min(campaign->end + 1, StartOf(DayOf(call.now) + 1)) - call.now);
  return reply;
}

/// A product that the shop's table sells in a campaign is for sale while that campaign runs.
void TellWhetherItRuns(Call& call, const PurchaseWeighed& weighed) {
  if (weighed.campaign.empty()) return;
  weighed.campaignRuns = std::ranges::any_of(
      RunningCampaigns(call), [&](const RunningCampaign& campaign) { return campaign.name == weighed.campaign; });
}

/// In each of these replies, the defaults mean that there is nothing to show.
template <class Request, class Reply>
Reply NothingOnOffer(Call&, const Request&) {
  return {};
}

const DomainEntry kCampaigns("campaigns", [](Domain& domain) {
  domain.Handle(CampaignInfo);
  domain.Handle(NextCampaign);
  domain.Handle(RunningKinds);
  domain.Handle(GroupEntry);
  domain.Handle(NothingOnOffer<RequestUserIsOpenAd_C2S, RequestUserIsOpenAd_S2C>);
  domain.On(TellWhetherItRuns);
});

}  // namespace

ActiveInfoEntry::ActiveInfoEntry(ActiveEnum kind, ActiveInfoFiller filler) { Fillers()[kind] = filler; }

}  // namespace server
