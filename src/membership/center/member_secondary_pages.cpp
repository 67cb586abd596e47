#include "membership/center/member_secondary_pages.h"

#include "core/assets/bundle_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/membership/member_center_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "util/platform/third_party_sdk_manager.h"

REFLECT(PrivilegeItem, HotFixBaseInheritMono, icon, title, describe)

void PrivilegeItem::InitData(const VipRight& vipRight) {
  HOTFIX(vipRight);
  id = vipRight.id;
  Host()->SetName(std::to_string(id));
  const auto manager = MemberCenterManager::Instance();
  icon->SetSprite(BundleManager::Instance()->GetSprite(ToLower(vipRight.iconLRA), manager->privilegeSpriteBundle));
  title->SetText(Tr(vipRight.title));
  if (describe) describe->SetText(Tr(vipRight.describe));
}

REFLECT(MemberPrivilegeDetialNode, Node, privilegeItemPfb, PrivilegeItemParent)

void MemberPrivilegeDetialNode::Open() {
  HOTFIX();
  Node::Open();
  InitPrivilege();
}

void MemberPrivilegeDetialNode::InitPrivilege() {
  HOTFIX();
  for (const Ref<SceneObject>& row : PrivilegeItemParent->Children()) {
    if (row != privilegeItemPfb->Host()) row->Destroy();
  }
  for (const VipRight& right : MemberCenterManager::Instance()->vipRightList) {
    const Ref<PrivilegeItem> row = Instantiate(privilegeItemPfb, PrivilegeItemParent);
    row->Host()->SetActive(true);
    row->InitData(right);
  }
}

REFLECT(MemberFreeApplyNode, Node, numberText, CopyNumber)

void MemberFreeApplyNode::Init() {
  HOTFIX();
  Node::Init();
  QQNumber = Tr("31033000035");
  numberText->SetText(QQNumber);
}

void MemberFreeApplyNode::CopyTxt(const std::string& text) {
  HOTFIX(text);
  if (ThirdPartySdkManager::Instance()->CopyToClipboard(text)) Toast(Tr("31033000050"));
}
