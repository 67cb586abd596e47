// What the app asks about campaigns, offers and adverts at login and at home. None is running.

#include "server/core/domain.h"

namespace server {
namespace {

/// In each of these replies, the defaults mean that there is nothing to show.
template <class Request, class Reply>
Reply NothingOnOffer(Call&, const Request&) {
  return {};
}

RequestActiveInfo_S2C CampaignInfo(Call&, const RequestActiveInfo_C2S& request) {
  RequestActiveInfo_S2C reply;
  reply.set_activeenum(request.activeenum());
  return reply;
}

const DomainEntry kCampaigns("campaigns", [](Domain& domain) {
  domain.Handle(CampaignInfo);
  domain.Handle(NothingOnOffer<RequestShowActive_C2S, RequestShowActive_S2C>);
  domain.Handle(NothingOnOffer<RequestUserActiveList_C2S, RequestUserActiveList_S2C>);
  domain.Handle(NothingOnOffer<RequestGiftPackState_C2S, RequestGiftPackState_S2C>);
  domain.Handle(NothingOnOffer<RequestShowPendantInfo_C2S, RequestShowPendantInfo_S2C>);
  domain.Handle(NothingOnOffer<RequestUserVipPendantIsShow_C2S, RequestUserVipPendantIsShow_S2C>);
  domain.Handle(NothingOnOffer<RequestUserIsOpenAd_C2S, RequestUserIsOpenAd_S2C>);
});

}  // namespace
}  // namespace server
