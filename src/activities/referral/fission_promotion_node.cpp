/*
 * Runs the referral page: asks the server where the user stands, opens the page on the answer and
 * sends the request to become a promoter. Both main panels draw from the one record behind Data(),
 * so a change to it shows only after their RefreshView. The status goes from NO_JOIN to CHECKING
 * here, once a join request has succeeded, while ALREADY_JOIN comes only with a server reply. The
 * side panels share one way to appear and leave, and the invitation goes out as a link or as a
 * code for the same address.
 */
#include "activities/referral/fission_promotion_node.h"

#include "activities/referral/fission_records.h"
#include "core/constants/constant_utils.h"
#include "core/platform/share_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "net/message_routes.h"

REFLECT(FissionMain1Panel, HotFixBaseInheritMono, node, joinText, Open, Join, Close)
REFLECT(FissionMain2Panel, HotFixBaseInheritMono, node, priceText, joinEntry, joinStateText, promoterMark, OpenWallet,
        VipGo, Close)
REFLECT(FissionSidePanel, HotFixBaseInheritMono, anim, Open, Close)
REFLECT(FissionJoinAuditTip, FissionSidePanel)
REFLECT(FissionHelpPanel, FissionSidePanel)
REFLECT(FissionQRPanel, FissionSidePanel, qrImage, Open)
REFLECT(FissionSharePanel, FissionSidePanel, Share)
REFLECT(FissionPromotionNode, Node, main1Panel, main2Panel, joinAuditTip, helpPanel, recodePanel, rankPanel, sharePanel,
        QRPanel)

using namespace protocol;

namespace {

constexpr const char* kComponent = "FissionPromotionNode";
constexpr int kCodePixels = 480;

}  // namespace

void ShareInvitation(const std::string& title, const std::string& content) {
  ShareManager::Instance()->OpenSharePanelForUrl(kComponent, title, ConstantUtils::FissionActiveUrl(), content);
}

SpreadRecruitActiveInfo& FissionPromotionNode::Data() { return Service<SpreadRecruitActiveInfo>(); }

void FissionPromotionNode::OpenNode() {
  HOTFIX_STATIC();
  // The callback is bound to the application's lifetime, since the page that it opens does not
  // exist yet.
  MessageProcessor::RequestActive(SPREAD_RECRUIT_ACTIVE,
                                  {AppLifetime(), [](const Msg_S2C& reply) {
                                     // A refusal arrives without the campaign's part.
                                     if (!reply.requestactiveinfo().has_spreadrecruitactiveinfo()) return;
                                     // Stored before the page opens, because Init draws the
                                     // earnings panel from it.
                                     Data() = reply.requestactiveinfo().spreadrecruitactiveinfo();
                                     NodeManager::OpenNode<FissionPromotionNode>();
                                   }});
}

void FissionPromotionNode::Init() {
  HOTFIX();
  Node::Init();
  // Joined and Close reach the page through this reference, so it is set before the panels are put
  // to use.
  main1Panel->node = this;
  main2Panel->node = this;
  main1Panel->Init();
  main2Panel->Init();
  ChangePanle();
}

void FissionPromotionNode::ChangePanle() {
  HOTFIX();
  // The page starts on the earnings panel whatever the status. The join panel is hidden, but its
  // listener from Init is already in place.
  main1Panel->SetActive(false);
  main2Panel->Open();
}

void FissionMain1Panel::Init() {
  HOTFIX();
  // Join sends its request without a callback; a success comes back through this route.
  MessageRoutes::ResultOf(REQUEST_USER_JOIN_SPREAD_ACTIVE_C2S).succeeded.Add(this, [this](const auto&) { Joined(); });
}

void FissionMain1Panel::Open() {
  HOTFIX();
  SetActive(true);
  RefreshView();
}

void FissionMain1Panel::RefreshView() {
  HOTFIX();
  joinText->SetText(FissionPromotionNode::Data().userspreadstatus() == NO_JOIN ? "立即加入" : "审核中");
}

/// The audit is the server's: the page learns its outcome only at its next opening.
void FissionMain1Panel::Join() {
  HOTFIX();
  SpreadRecruitActiveInfo& data = FissionPromotionNode::Data();
  if (data.userspreadstatus() != NO_JOIN) {
    return TipManager::Instance()->OpenTip(TipType::AlertTip, "审核中....请稍后重新进入页面查看");
  }
  MessageProcessor::SendHttpMessage(REQUEST_USER_JOIN_SPREAD_ACTIVE_C2S);
}

/// The request is under review only once the server has taken it: offline or refused, nothing changes.
void FissionMain1Panel::Joined() {
  HOTFIX();
  // Set first, as both RefreshView calls read it. From here on Join stops at the tip and sends no
  // second request.
  FissionPromotionNode::Data().set_userspreadstatus(CHECKING);
  RefreshView();
  node->main2Panel->RefreshView();
  node->joinAuditTip->Open();
}

void FissionMain1Panel::Close() {
  HOTFIX();
  node->Close();
}

void FissionMain2Panel::Init() { HOTFIX(); }

void FissionMain2Panel::Open() {
  HOTFIX();
  SetActive(true);
  RefreshView();
}

void FissionMain2Panel::RefreshView() {
  HOTFIX();
  // The amount stands as the server wrote it.
  const SpreadRecruitActiveInfo& data = FissionPromotionNode::Data();
  priceText->SetText("<size=52>￥</size>" + data.activegain());
  // NO_JOIN and CHECKING both keep the entry and differ only in the state text below; ALREADY_JOIN
  // swaps the entry for the mark.
  joinEntry->SetActive(data.userspreadstatus() != ALREADY_JOIN);
  promoterMark->SetActive(data.userspreadstatus() == ALREADY_JOIN);
  joinStateText->SetText(data.userspreadstatus() == NO_JOIN ? "申请成为推广员，好友开通会员你就有奖励"
                                                            : "加入申请审核中，通过后会收到消息");
}

/// Earnings are withdrawn in the wallet.
void FissionMain2Panel::OpenWallet() {
  HOTFIX();
  NodeManager::OpenNode("WalletNode");
}

void FissionMain2Panel::VipGo() {
  HOTFIX();
  Share();
}

void FissionMain2Panel::Share() {
  HOTFIX();
  ShareInvitation("VelorinAPP", "推荐一个能让你一目十行的宝藏APP");
}

void FissionMain2Panel::Close() {
  HOTFIX();
  node->Close();
}

// Not virtual: a derived panel with its own Open has to call this one itself, as FissionQRPanel
// does, and a call through the base type skips the derived part.
void FissionSidePanel::Open() {
  HOTFIX();
  SetActive(true);
  if (anim) anim->PlayEnterAnimation();
}

void FissionSidePanel::Close() {
  HOTFIX();
  if (!anim) return SetActive(false);
  // The panel is deactivated only in the callback, or the exit animation would be cut off. A panel
  // without an animation hides at once.
  anim->PlayExitAnimation(Callback<>(this, [this] { SetActive(false); }));
}

void FissionSharePanel::Share() {
  HOTFIX();
  ShareInvitation("趣味提升阅读能力", "百万终身学习者的选择，快邀请好友一起进步吧！");
}

void FissionQRPanel::Open() {
  HOTFIX();
  // Encoded anew at each opening, and before the panel shows, so that the code is in place when it
  // moves in.
  qrImage->SetTexture(RuntimeTool::EncodeString2QRCode(ConstantUtils::FissionActiveUrl(), kCodePixels, kCodePixels));
  FissionSidePanel::Open();
}
