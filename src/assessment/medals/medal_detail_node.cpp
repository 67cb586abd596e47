/*
 * Shows medals in a pop-up pager and shares the centred one as a picture of the screen. Both
 * pop-ups fill the pager through InitMedalList, and OnCentreChanged brings the current medal, the
 * share button and the dots in line with it. The detail pop-up opens first and is filled when
 * detailReceived fires, while the new-medal pop-up gets its list from the push at once.
 */
#include "assessment/medals/medal_detail_node.h"

#include "assessment/medals/medal_item.h"
#include "assessment/medals/medal_manager.h"
#include "core/constants/constant_utils.h"
#include "core/platform/share_manager.h"
#include "core/screens/node_manager.h"
#include "core/ui_utils.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "net/message_routes.h"
#include "widgets/scroll/panel_scroll_rect_center.h"

REFLECT(SharePanel, HotFixBaseInheritMono, headImg, nickName, medalItem)
REFLECT(MedalPagerNode, Node, panelView, medalItemPfb, tipsItemPfb, medalItemPar, tipsItemPar, shareBtn, sharePanel,
        OnCentreChanged, ShareBtnClick)
REFLECT(MedalDetailNode, MedalPagerNode)
REFLECT(MedalGetNewNode, MedalPagerNode)

namespace {
constexpr float kOtherDotsAlpha = 0.3f;
}

void SharePanel::Share(const protocol::MedalList& medal, protocol::MedalType medalType) {
  HOTFIX(medal, medalType);
  const SimpleUserInfoModel& user = UserInfoModel::Instance()->simpleUserInfo;
  headImg->SetSprite(user.headSprite);
  nickName->SetText(user.nick);
  medalItem->Init(medal, medalType);
  SetActive(true);
  // The capture happens in the next frame, so the panel has to stay visible until the picture
  // arrives and is hidden here, not right after the request.
  const auto share = [this](const Picture& picture) {
    SetActive(false);
    ShareManager::Instance()->OpenSharePanelForImage(ConstantUtils::ShareMedalGetNew, Texture::Create(picture));
  };
  UIUtils::PrintScreenNextFrame({this, share});
}

void MedalPagerNode::InitMedalList(const protocol::MedalData& list, int64_t centeredId) {
  HOTFIX(list, centeredId);
  medalItemPar->DestroyChildren();
  tipsItemPar->DestroyChildren();
  // Medals and dots are created in the same order, one dot for each medal, which lets
  // OnCentreChanged match them by sibling index.
  for (const protocol::MedalList& medal : list.medallist()) {
    Instantiate(medalItemPfb, medalItemPar)->Init(medal, list.medaltype());
    Instantiate(tipsItemPfb, tipsItemPar);
  }
  panelView->m_bEnbleDrag = list.medallist_size() > 1;
  tipsItemPar->SetActive(list.medallist_size() > 1);
  Layout::Rebuild();
  // MedalItem::Init names each item after its medal id, and this lookup depends on that name.
  if (panelView->SetCenter(medalItemPar->Find(ToString(centeredId)), false)) OnCentreChanged();
}

void MedalPagerNode::OnCentreChanged() {
  HOTFIX();
  const int index = panelView->CurrentIndex();
  curMedalItem = medalItemPar->Child(index)->GetComponent<MedalItem>();
  shareBtn->SetActive(curMedalItem->medalData.isfinish());
  for (const auto& dot : tipsItemPar->Children()) {
    // With three medals and index 1, the dots get the alphas 0.3, 1 and 0.3.
    dot->GetComponent<Graphic>()->SetAlpha(dot->SiblingIndex() == index ? 1 : kOtherDotsAlpha);
  }
}

void MedalPagerNode::ShareBtnClick() {
  HOTFIX();
  sharePanel->Share(curMedalItem->medalData, curMedalItem->medalType);
}

void MedalDetailNode::OpenNode(int64_t medalId, protocol::MedalType medalType, bool isFinish) {
  HOTFIX_STATIC(medalId, medalType, isFinish);
  // Stored before the request goes out, because the handler added in Init reads it when the reply
  // comes, to know which medal to centre.
  MedalManager::Instance()->curMedalId = medalId;
  if (NodeManager::OpenFloatNode<MedalDetailNode>())
    MedalManager::Instance()->RequestMedalDetailC2S(medalId, medalType, isFinish);
}

void MedalDetailNode::Init() {
  HOTFIX();
  Node::Init();
  MedalManager::Instance()->detailReceived.Add(
      this, [this](const protocol::MedalData& list) { InitMedalList(list, MedalManager::Instance()->curMedalId); });
  // Without a reply the pager has nothing to show, so a failed request closes the pop-up.
  MessageRoutes::ResultOf(protocol::REQUEST_MEDAL_DETAIL_C2S).failed.Add(this, [this] { Close(false); });
}

void MedalGetNewNode::OpenNode(const protocol::ObtainNewMedal_S2C& push) {
  HOTFIX_STATIC(push);
  if (const auto popup = NodeManager::OpenFloatNode<MedalGetNewNode>()) popup->InitMedalList(push.medallist(), 0);
}

void MedalGetNewNode::OnDestroy() {
  // ShowMedalNewTip gives up while a MedalGetNewNode can still be found, so the call is put off
  // until after this destruction. UserInfoModel carries the delay because this node is going away.
  DelayReal(UserInfoModel::Instance(), 0, [] { MedalManager::Instance()->ShowMedalNewTip(); });
}
