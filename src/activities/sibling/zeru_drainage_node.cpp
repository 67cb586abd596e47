/*
 * Drives a page that promotes a second app, with a way to its store page and two coupon items.
 * Opening the page asks the server for the coupon details, and the reply hands each item its code
 * by kind. Pressing an item's button goes through the page's Receive, which lets one request out
 * at a time and remembers its kind, so that the reply can be routed back to the right item. An
 * item's display follows from its code alone: empty shows the receive button, anything else shows
 * the code.
 */
#include "activities/sibling/zeru_drainage_node.h"

#include "core/guides/new_guide_manager.h"
#include "core/hooks/membership_hooks.h"
#include "core/platform/native_tools.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "util/app_settings.h"
#include "widgets/animation/common_animation_new.h"

REFLECT(ExclusiveCouponItem, HotFixBaseInheritMono, cDKTypeEnum, baseNode, receiveBtn, copyBtn, codeContent, codeTxt,
        ReceivBtnClick, CopyTxt)
REFLECT(ZERUDrainageNode, Node, downLoadBtn, Before, BigVip, BigVipBtn, tenCouponItem, fiftyCouponItem, OpenStore,
        OpenMemberCenter)

using namespace protocol;

namespace {

std::string SiblingStoreId() { return AppSettings::Current().Get("zeruStoreId", "com.velorin.zeru"); }
std::string SiblingPackage() { return AppSettings::Current().Get("zeruPackage", "com.velorin.zeru"); }

void OpenSiblingStore() { NativeMarketTools::Instance()->OpenMarket(SiblingPackage()); }

}  // namespace

void ZERUDrainageNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_ZERU_CDK_RECORD_S2C,
                                              &ZERUDrainageNode::RequestUserZeruCdkRecordC2S);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_ZERU_CDK_DETAIL_S2C,
                                              &ZERUDrainageNode::RequestUserZeruCdkDetailS2C);
  // A failed request brings no reply to clear the flag, so without this handler later presses
  // would be refused.
  MessageRoutes::ResultOf(REQUEST_USER_ZERU_CDK_RECORD_C2S).failed.Add(this, [this] { isReceiving = false; });
}

void ZERUDrainageNode::Open() {
  HOTFIX();
  Node::Open();
  SetBigVip();
  MessageProcessor::SendHttpMessage(REQUEST_USER_ZERU_CDK_DETAIL_C2S);
  // The guide action is sent on each opening until the guide manager reports the guide as
  // finished.
  if (!NewGuideManager::Instance()->IsFinished(ACTION_ZERU_COUPON_RECEIVE_GUIDE)) SendMessageUserActionZERU();
}

void ZERUDrainageNode::OpenMemberCenter() {
  HOTFIX();
  NodeManager::OpenNode(MembershipHooks::kCenterNode);
}

void ZERUDrainageNode::SetBigVip() {
  HOTFIX();
  BigVip->SetActive(false);
  Before->SetActive(false);
}

void ZERUDrainageNode::SendMessageUserActionZERU() {
  HOTFIX();
  RuntimeTool::SendMessageUserAction(ACTION_ZERU_COUPON_RECEIVE_GUIDE);
}

/// Leaving for the store is agreed to once on the device.
void ZERUDrainageNode::OpenStore() {
  HOTFIX();
  const std::string consent = SiblingStoreId();
  // Only the key's presence counts as consent, so the stored value of 0 is enough. Testing the
  // value instead would ask again on every visit.
  if (Prefs::HasKey(consent)) return OpenSiblingStore();
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "“Velorin”想要打开“外部应用”", 0, {this, [consent] {
                                                                                           Prefs::SetInt(consent, 0);
                                                                                           OpenSiblingStore();
                                                                                         }});
}

void ZERUDrainageNode::RequestUserZeruCdkDetailS2C(const Msg_S2C& reply) {
  HOTFIX(reply);
  for (const ZeruCdk& coupon : reply.requestuserzerucdkdetail().zerucdk()) {
    if (coupon.cdktypeenum() == TEN_COUPON) tenCouponItem->InitData(coupon);
    // HUNDRED_COUPON belongs to fiftyCouponItem. RequestUserZeruCdkRecordC2S uses the same
    // pairing, and the two must stay in step.
    if (coupon.cdktypeenum() == HUNDRED_COUPON) fiftyCouponItem->InitData(coupon);
  }
}

bool ZERUDrainageNode::Receive(CDKTypeEnum kind) {
  HOTFIX_VALUE(kind);
  // A press while a request is out is refused before cDKTypeEnum changes; overwriting it would
  // send the pending code to the wrong item.
  if (isReceiving) return false;
  isReceiving = true;
  cDKTypeEnum = kind;
  return true;
}

// Despite the C2S in its name, this handles the S2C reply. The code goes to the item of the kind
// that Receive stored last.
void ZERUDrainageNode::RequestUserZeruCdkRecordC2S(const Msg_S2C& reply) {
  HOTFIX(reply);
  isReceiving = false;
  const std::string& code = reply.requestuserzerucdkrecord().cdkcode();
  if (cDKTypeEnum == HUNDRED_COUPON) fiftyCouponItem->RefreshData(true, code);
  if (cDKTypeEnum == TEN_COUPON) tenCouponItem->RefreshData(true, code);
}

void ExclusiveCouponItem::OnCreate() { SetAnim(); }

/// The hundred coupon catches the eye of yearly and lifelong members.
void ExclusiveCouponItem::SetAnim() {
  HOTFIX();
  const auto animation = receiveBtn->GetComponent<CommonAnimationNew>();
  const VipLevel level = UserInfoModel::Instance()->VipLevel();
  const bool isLongMember =
      level == VIP_LIFELONG || level == VIP_LIFELONG_55 || level == VIP_YEAR || level == VIP_YEAR_45;
  // The button must carry an animation, the coupon must be the hundred one, and the member must be
  // yearly or lifelong. A ten coupon thus stays still even for a lifelong member.
  if (!animation || cDKTypeEnum != HUNDRED_COUPON || !isLongMember) return;
  animation->isLoop = true;
  animation->isAutoPlay = true;
  animation->PlayAll();
}

void ExclusiveCouponItem::ReceivBtnClick() {
  HOTFIX();
  SendRequestReceive();
}

void ExclusiveCouponItem::SendRequestReceive() {
  HOTFIX();
  if (!baseNode->Receive(cDKTypeEnum)) return;
  RequestUserZeruCdkRecord_C2S request;
  request.set_cdktypeenum(cDKTypeEnum);
  MessageProcessor::SendHttpMessage(request);
}

void ExclusiveCouponItem::InitData(const ZeruCdk& coupon) {
  HOTFIX(coupon);
  SetCode(coupon.cdkcode());
}

void ExclusiveCouponItem::SetCode(const std::string& newCode) {
  HOTFIX(newCode);
  code = newCode;
  codeContent->SetActive(!code.empty());
  // receiveBtn and codeContent take opposite states from the same test, so one of them is on and
  // the other off.
  receiveBtn->SetActive(code.empty());
  if (!code.empty()) codeTxt->SetText(code);
}

void ExclusiveCouponItem::RefreshData(bool isReceived, const std::string& newCode) {
  HOTFIX(isReceived, newCode);
  if (isReceived) SetCode(newCode);
}

void ExclusiveCouponItem::CopyTxt() {
  HOTFIX();
  if (code.empty()) return;
  // The toast appears only if the clipboard call reports success.
  if (ThirdPartySdkManager::Instance()->CopyToClipboard(code)) Toast("31033000050");
}
