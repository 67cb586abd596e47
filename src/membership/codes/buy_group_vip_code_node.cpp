/*
 * Shows a purchased code in a float window that grows in when opened and shrinks away before it
 * closes. OpenCodeNode opens the window first and then hands it the product id and the code, so
 * Init and Open work without either. SetData fills the texts and starts fetching the campaign's
 * pictures, and keeps the product id, which Close needs to decide whether a greeting follows.
 */
#include "membership/codes/buy_group_vip_code_node.h"

#include "core/campaigns/activity_integration_manager.h"
#include "core/membership/member_center_manager.h"
#include "core/misc_utils.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "membership/center/member_open_succ_node.h"

namespace {

constexpr float kPopSeconds = 0.2f;

/// A campaign's picture, shown once it has come; without a campaign there is none, and the template's stays.
void ShowPicture(const std::string& name, const Ref<Image>& image) {
  const auto campaigns = ActivityIntegrationManager::Instance();
  if (!campaigns->GetActivityData()) return;
  const std::string url = campaigns->GetImageUrl(name);
  // With no address there is nothing to fetch, and the image is left untouched.
  if (url.empty()) return;
  // The sprite may arrive after this function has returned, so the callback holds its own
  // reference to the image.
  MiscUtils::DownloadSpriteOrGetLocal(url, {image, [image](const SpritePtr& sprite) {
                                              image->SetSprite(sprite);
                                              image->SetActive(true);
                                            }});
}

}  // namespace

REFLECT(BuyGroupVIPCodeNode, Node, codeText, nameText, copyBtn, saveBtn, m_Trans_Bg, infoTextImg, nameTextImg,
        OnCopyClick, OnSaveClick)

void BuyGroupVIPCodeNode::OpenCodeNode(int skuId, const std::string& extraParameter) {
  HOTFIX_STATIC(skuId, extraParameter);
  NodeManager::OpenFloatNode<BuyGroupVIPCodeNode>()->SetData(skuId, extraParameter);
}

void BuyGroupVIPCodeNode::Init() {
  HOTFIX();
  Node::Init();
  // Starting from nothing gives the tween in Open something to grow from.
  m_Trans_Bg->SetLocalScale(Vec3(0));
}

void BuyGroupVIPCodeNode::Open() {
  HOTFIX();
  Node::Open();
  Tween::Scale(m_Trans_Bg, 1, kPopSeconds);
}

void BuyGroupVIPCodeNode::SetData(int skuId, const std::string& extraParameter) {
  HOTFIX(skuId, extraParameter);
  boughtSkuId = skuId;
  // For product 7 the name picture is code1_7 and the info picture is code2_7.
  ShowPicture("code1_" + std::to_string(skuId), nameTextImg);
  ShowPicture("code2_" + std::to_string(skuId), infoTextImg);
  nameText->SetText(MemberCenterManager::GetSkuWithId(skuId));
  codeText->SetText(extraParameter);
  copyBtn->SetActive(true);
}

void BuyGroupVIPCodeNode::OnCopyClick() {
  HOTFIX();
  // Only a copy that took place is reported as one.
  if (ThirdPartySdkManager::Instance()->CopyToClipboard(codeText->GetText())) Toast("复制成功");
}

void BuyGroupVIPCodeNode::OnSaveClick() {
  HOTFIX();
  // Closing waits for the end of the tween; a direct call would cut the shrinking short.
  Tween::Scale(m_Trans_Bg, 0, kPopSeconds).OnComplete([this] { Close(true); });
}

void BuyGroupVIPCodeNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  // Only a code that came with a membership of this app is followed by the new member's greeting.
  if (MemberCenterManager::Instance()->GetVipLevelWithId(boughtSkuId)) NodeManager::OpenFloatNode<MemberOpenSuccNode>();
}
