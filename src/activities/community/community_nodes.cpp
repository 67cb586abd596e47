/*
 * Opens a mini program for group activities, and runs a benefit page with links, swipeable panels
 * and a like button. The like is toggled on the screen alone: the server's record gives the
 * starting state, taps change a local copy, and closing the page sends the final state if it
 * differs from the start.
 */
#include "activities/community/community_nodes.h"

#include "core/platform/third_party_sdk_manager.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "util/app_settings.h"
#include "widgets/animation/common_animation_new.h"
#include "widgets/scroll/panel_scroll_rect_center.h"

REFLECT(GroupActivitiesNode, Node, joinIn, JoinIn)
REFLECT(BenefitNode, Node, btnDian, btnGos, urls, ca, addGo, addNum, panelView, tips, ToggleLike, OnPanelChanged)

namespace {

constexpr char kGroupPage[] = "pages/otherH50/InviteH50";

}  // namespace

void GroupActivitiesNode::JoinIn() {
  HOTFIX();
  ThirdPartySdkManager::Instance()->OpenWechatMiniRoutes(
      AppSettings::Current().Get("groupActivityMiniId", "gh_velorin_group"), kGroupPage);
}

void BenefitNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_DWNO_LIKE_RECORD_S2C, &BenefitNode::OnLikeRecord);
  for (size_t index = 0; index < btnGos.size(); ++index) {
    const Ref<Button> button = btnGos[index]->GetComponent<Button>();
    // Entries without a button are skipped, but the index still advances, so each button keeps the
    // address at its own position.
    if (!button) continue;
    button->onClick.Add(this, [this, index] {
      // Checked on each tap, because the list of addresses may be shorter than that of the
      // buttons.
      if (index < urls.size()) ThirdPartySdkManager::Instance()->OpenURL(urls[index]);
    });
  }
  ShowLike();
}

void BenefitNode::RequestData() {
  HOTFIX();
  MessageProcessor::SendHttpMessage(protocol::REQUEST_DWNO_LIKE_RECORD_C2S);
}

void BenefitNode::OnLikeRecord(const protocol::Msg_S2C& reply) {
  HOTFIX(reply);
  const protocol::RequestDwnoLikeRecord_S2C& record = reply.requestdwnolikerecord();
  initAdd = isAdd = record.islike();
  // The user's own like is taken out, because ShowLike adds it back. A count of 10 with a like is
  // kept as 9, so the display moves between 9 and 10.
  initNum = record.likecount() - (record.islike() ? 1 : 0);
  addNum->SetText(std::to_string(record.likecount()));
  ca->SetActive(isAdd);
}

void BenefitNode::ToggleLike() {
  HOTFIX();
  isAdd = !isAdd;
  ShowLike();
  if (isAdd) ca->PlayAll();
}

void BenefitNode::ShowLike() {
  addNum->SetText(std::to_string(initNum + (isAdd ? 1 : 0)));
  ca->SetActive(isAdd);
  addGo->SetActive(isAdd);
}

void BenefitNode::OnPanelChanged(const Ref<SceneObject>& panel) {
  HOTFIX(panel);
  if (!panel) return;
  // A tip is matched to its panel by having the same name, so renaming one in the template
  // requires renaming the other.
  if (const Ref<SceneObject> tip = tips->Find(panel->Name())) {
    if (const Ref<Toggle> toggle = tip->GetComponent<Toggle>()) toggle->SetIsOn(true);
  }
}

void BenefitNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  // Copied first, so that no member is read after Node::Close, which may end this node's life.
  const bool changed = isAdd != initAdd, liked = isAdd;
  Node::Close(isActiveClose);
  // An even number of taps ends where it began and sends nothing.
  if (!changed) return;
  protocol::RequestUserDwnoLikeRecord_C2S request;
  request.set_islike(liked);
  MessageProcessor::SendHttpMessage(request);
}
