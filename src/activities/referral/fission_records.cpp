/*
 * Fills two lists of the referral page: the purchases that earned the user money, and the ranking
 * of promoters. Opening a panel shows it, asks the server and rebuilds the rows when the reply
 * comes, so rows from an earlier opening stay until then. A row gets its data before its Init,
 * which reads them and makes the row visible. The ranking also fills a separate row for the user,
 * from the reply or, failing that, from the local account.
 */
#include "activities/referral/fission_records.h"

#include "core/membership/member_center_manager.h"
#include "core/runtime_tool.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"

REFLECT(FissionRecodeItem, HotFixBaseInheritMono, icon, nickNameText, priceText, buyType1, buyType2, buyType3)
REFLECT(FissionRecodePanel, FissionSidePanel, content, emptyRecodeObj, item, Open)
REFLECT(FissionRankItem, HotFixBaseInheritMono, rankText, nickNameText, priceText, icon)
REFLECT(FissionRankPanel, FissionSidePanel, content, emptyRecodeObj, item, selfItem, Open)

using namespace protocol;

namespace {

/// One global listener that goes when the reply comes.
template <class Body>
void AskOnce(ProtoId request, ProtoId replyId, const Body& (Msg_S2C::*body)() const, Callback<const Body&> callback) {
  // Added before the request goes out, so that the reply finds it. It removes itself ahead of the
  // callback, which may therefore ask again. The member pointer picks the body out of the common
  // message, which lets both panels share this function.
  MessageEventPoolManager::AddMessageListener(replyId, [replyId, body, callback](const Msg_S2C& reply) {
    MessageEventPoolManager::RemoveCommonListener(replyId);
    callback((reply.*body)());
  });
  MessageProcessor::SendHttpMessage(request);
}

}  // namespace

std::string RankTextOf(int rankId) {
  // Tested first, since rankId is an index into the colours below. Place 0 gives "1" in the first
  // colour, place 2 gives "3" in the last, and place 3 gives "4" in the plain #333333.
  if (rankId < 0) return "未上榜";
  constexpr const char* kColours[] = {"#FF9B20", "#65ABF3", "#E39370"};
  const char* colour = rankId < static_cast<int>(std::size(kColours)) ? kColours[rankId] : "#333333";
  return Format("<color={0}>{1}</color>", colour, rankId + 1);
}

void FissionRecodePanel::Open() {
  HOTFIX();
  FissionSidePanel::Open();
  RequestSpreadActiveGainDetail({this, [this](const RequestSpreadActiveGainDetail_S2C& reply) { Create(reply); }});
}

void FissionRecodePanel::RequestSpreadActiveGainDetail(Callback<const RequestSpreadActiveGainDetail_S2C&> callback) {
  HOTFIX(callback);
  AskOnce(REQUEST_SPREAD_ACTIVE_GAIN_DETAIL_C2S, REQUEST_SPREAD_ACTIVE_GAIN_DETAIL_S2C,
          &Msg_S2C::requestspreadactivegaindetail, std::move(callback));
}

void FissionRecodePanel::Create(const RequestSpreadActiveGainDetail_S2C& reply) {
  HOTFIX(reply);
  data = reply;
  emptyRecodeObj->SetActive(data.spreadactivegaindetail().empty());
  // Clears the rows of the previous opening, which would otherwise pile up. The template must lie
  // outside content, or it would be destroyed with them.
  content->DestroyChildren();
  for (const SpreadActiveGainDetail& record : data.spreadactivegaindetail()) {
    const auto row = Instantiate(item, content);
    row->data = record;
    row->Init();
  }
}

void FissionRecodeItem::Init() {
  HOTFIX();
  const UserBaseInfo& buyer = data.userbaseinfo();
  RuntimeTool::LoadHeadbySexOrUrl(buyer.sex(), buyer.headimgurl(), icon);
  nickNameText->SetText(buyer.nickname());
  // An id below 1 is not looked up. Like an id that finds no membership, it leaves the level at 0.
  const VipSku* sku = data.skuid() >= 1 ? MemberCenterManager::Instance()->GetVipSkuWithId(data.skuid()) : nullptr;
  const int level = sku ? sku->vipLevel : 0;
  const bool isLifelong = level == VIP_LIFELONG || level == VIP_LIFELONG_55;
  const bool isYearly = level == VIP_YEAR || level == VIP_YEAR_45;
  // The first mark stands for whatever is neither lifelong nor yearly.
  buyType1->SetActive(!isLifelong && !isYearly);
  buyType2->SetActive(isLifelong);
  buyType3->SetActive(isYearly);
  priceText->SetText(data.activegain());
  SetActive(true);
}

void FissionRankPanel::Open() {
  HOTFIX();
  FissionSidePanel::Open();
  RequestSpreadActiveGainDetail({this, [this](const RequestSpreadActiveGainRanking_S2C& reply) { Create(reply); }});
}

void FissionRankPanel::RequestSpreadActiveGainDetail(Callback<const RequestSpreadActiveGainRanking_S2C&> callback) {
  HOTFIX(callback);
  AskOnce(REQUEST_SPREAD_ACTIVE_GAIN_RANKING_C2S, REQUEST_SPREAD_ACTIVE_GAIN_RANKING_S2C,
          &Msg_S2C::requestspreadactivegainranking, std::move(callback));
}

void FissionRankPanel::Create(const RequestSpreadActiveGainRanking_S2C& reply) {
  HOTFIX(reply);
  data = reply;
  const auto& entries = data.spreadactivegainranking();
  emptyRecodeObj->SetActive(entries.empty());
  content->DestroyChildren();
  const auto user = UserInfoModel::Instance();
  bool isListed = false;
  for (int i = 0; i < entries.size(); ++i) {
    // The account holds its id as text, so the number is converted for the comparison. A listed
    // user appears twice, in the pinned row and in the list itself.
    if (std::to_string(entries[i].userbaseinfo().userid()) == user->UserId()) {
      selfItem->data = entries[i];
      selfItem->rankId = i;
      selfItem->Init();
      isListed = true;
    }
    const auto row = Instantiate(item, content);
    row->data = entries[i];
    row->rankId = i;
    row->Init();
  }
  // Past this point the reply has no entry for the user, which includes an empty ranking. The
  // pinned row is then built from the account, with the earnings that the campaign data last gave.
  if (isListed) return;
  SpreadActiveGainRanking self;
  self.set_activegain(FissionPromotionNode::Data().activegain());
  UserBaseInfo& info = *self.mutable_userbaseinfo();
  info.set_userid(std::stoll(user->UserId()));
  info.set_headimgurl(user->simpleUserInfo.avatar);
  info.set_nickname(user->NickName());
  info.set_serialnumber(user->SerialNumber());
  info.set_sex(user->Sex());
  selfItem->data = self;
  // RankTextOf turns this into the words for a user without a place.
  selfItem->rankId = -1;
  selfItem->Init();
}

void FissionRankItem::Init() {
  HOTFIX();
  const UserBaseInfo& promoter = data.userbaseinfo();
  RuntimeTool::LoadHeadbySexOrUrl(promoter.sex(), promoter.headimgurl(), icon);
  nickNameText->SetText(promoter.nickname());
  priceText->SetText(data.activegain());
  rankText->SetText(RankTextOf(rankId));
  // Shows the row even if the template that it was copied from is kept inactive.
  SetActive(true);
}
