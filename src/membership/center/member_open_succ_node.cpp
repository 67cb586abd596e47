/*
 * Confirms an opened membership in a popup and clears the sales screens when it closes. OpenFor
 * opens the popup and then passes the notice's data to GetInfo, which sets the headline. Close
 * works in a fixed order: the popup itself, the purchase screens, then the bound action.
 */
#include "membership/center/member_open_succ_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/hooks/activity_hooks.h"
#include "core/hooks/library_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/io/prefs.h"
#include "engine/ui/text.h"
#include "util/log_utils.h"

namespace {

constexpr const char* kHeadline = "恭喜！您已成为会员用户";
/// Stored as 1 once the user was led to bind a phone after buying; a new membership asks again.
constexpr const char* kDidBindPhoneGuide = "IsDidBindPhoneGuide";
/// The screens of a purchase that the popup clears, without their exit animations, when it closes.
const char* const kPurchaseScreens[] = {MembershipHooks::kGroupVipNode, ActivityHooks::kFestivalNode,
                                        MembershipHooks::kCenterNode, LibraryHooks::kDetailsNode};

}  // namespace

REFLECT(MemberOpenSuccNode, Node, title, describeTime, CopyTxt)

void MemberOpenSuccNode::OpenFor(int skuId, int64_t endTime, bool isCanShow) {
  HOTFIX_STATIC(skuId, endTime, isCanShow);
  // While the festival screen exists the popup is not opened, and the notice's data is dropped.
  if (NodeManager::GetNode(ActivityHooks::kFestivalNode)) return;
  LogUtils::LogError("开通弹窗");
  NodeManager::OpenFloatNode<MemberOpenSuccNode>()->GetInfo(skuId, endTime, isCanShow);
}

void MemberOpenSuccNode::Open() {
  HOTFIX();
  Node::Open();
  // Reset at each opening, not only at the first purchase, so the guide can come up again for
  // every new membership.
  Prefs::SetInt(kDidBindPhoneGuide, 0);
  m_CloseAction = {};
}

void MemberOpenSuccNode::GetInfo(int newSkuId, int64_t newEndTime, bool mayShowUpgrade) {
  HOTFIX(newSkuId, newEndTime, mayShowUpgrade);
  skuId = newSkuId;
  endTime = newEndTime;
  isCanShow = mayShowUpgrade;
  title->SetText(kHeadline);
}

void MemberOpenSuccNode::CopyTxt(const std::string& id) {
  HOTFIX(id);
  const std::string text = Tr(id);
  if (text.empty()) return;
  if (ThirdPartySdkManager::Instance()->CopyToClipboard(text)) Toast(Tr("31033000050"));
}

void MemberOpenSuccNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  for (const char* screen : kPurchaseScreens) {
    // Which of these screens exist depends on the way the user came, so those not found are
    // skipped.
    if (const Ref<Node> node = NodeManager::GetNode(screen)) node->Close(false);
  }
  // Runs last, so that a screen the action opens is not closed by the loop above.
  if (m_CloseAction) m_CloseAction();
}
