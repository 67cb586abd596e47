/*
 * Builds the rows of a membership privilege page and serves a second page that shows a number for
 * copying. Opening the privilege page clears its list and instantiates a template row for each
 * right in MemberCenterManager's catalogue. A row fills its own icon and texts, and a permission
 * mark found among its children gets its state and colour from the user's membership. That
 * membership is read while the rows are built, so a later change shows after a rebuild, apart from
 * the specialty mark, which Reflush can update in place.
 */
#include "membership/center/member_secondary_pages.h"

#include "core/assets/bundle_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/membership/member_center_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

REFLECT(PrivilegeItem, HotFixBaseInheritMono, icon, title, describe)

void PrivilegeItem::InitData(const VipRight& vipRight) {
  HOTFIX(vipRight);
  id = vipRight.id;
  Host()->SetName(std::to_string(id));
  const auto manager = MemberCenterManager::Instance();
  icon->SetSprite(BundleManager::Instance()->GetSprite(ToLower(vipRight.iconLRA), manager->privilegeSpriteBundle));
  title->SetText(Tr(vipRight.title));
  // A row template may come without a description label, whereas icon and title have to be bound.
  if (describe) describe->SetText(Tr(vipRight.describe));
}

namespace {

/// The professional members' own privilege.
constexpr int kSpecialtyRight = 200100;

// Both conditions count: on kSpecialtyRight itself, a user at VIP_LIFELONG still gets no mark.
bool IsSpecialty(const VipRight& right) {
  return right.id == kSpecialtyRight && UserInfoModel::Instance()->VipLevel() == protocol::VIP_LIFELONG_SPECIALTY;
}

}  // namespace

REFLECT(PermissionItem, HotFixBaseInheritMono, have, noHave, isSpecialty, colors, Title, Des, haveText, Right)

void PermissionItem::Init(int a, const VipRight& vipRight, bool isHad) {
  HOTFIX(a, vipRight, isHad);
  right = vipRight;
  have->SetActive(isHad);
  noHave->SetActive(!isHad);
  for (size_t i = 0; i < Title.size(); ++i) {
    Title[i]->SetText(Tr(right.title));
    // Des may be shorter than Title: with two titles and one description, the second pass sets a
    // title alone.
    if (i < Des.size()) Des[i]->SetText(Tr(right.describe));
  }
  // An index outside the palette leaves the template's colours in place.
  if (a >= 0 && a < static_cast<int>(colors.size())) {
    Right->SetColor(colors[a]);
    for (const Ref<Text>& text : haveText) text->SetColor(colors[a]);
  }
  isSpecialty->SetActive(IsSpecialty(right));
}

void PermissionItem::Reflush() {
  HOTFIX();
  // Other rights need no update, because Init has already switched the mark off for them.
  if (right.id == kSpecialtyRight) isSpecialty->SetActive(IsSpecialty(right));
}

REFLECT(MemberPrivilegeDetialNode, Node, privilegeItemPfb, PrivilegeItemParent)

int MemberPrivilegeDetialNode::ColourOf(protocol::VipLevel level) { return level >= protocol::VIP_LIFELONG ? 0 : 1; }

void MemberPrivilegeDetialNode::Open() {
  HOTFIX();
  Node::Open();
  InitPrivilege();
}

void MemberPrivilegeDetialNode::InitPrivilege() {
  HOTFIX();
  for (const Ref<SceneObject>& row : PrivilegeItemParent->Children()) {
    // The template may itself be a child of this parent. Destroying it would leave nothing to copy
    // the new rows from.
    if (row != privilegeItemPfb->Host()) row->Destroy();
  }
  for (const VipRight& right : MemberCenterManager::Instance()->vipRightList) {
    const Ref<PrivilegeItem> row = Instantiate(privilegeItemPfb, PrivilegeItemParent);
    row->Host()->SetActive(true);
    row->InitData(right);
    const bool isMember = UserInfoModel::Instance()->IsVip();
    // Membership as a whole decides the state, so all rows agree. Palette index 0 stands for
    // VIP_LIFELONG and above, 1 for lower levels.
    if (const auto permission = row->Host()->GetComponentInChildren<PermissionItem>())
      permission->Init(ColourOf(UserInfoModel::Instance()->VipLevel()), right, isMember);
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
