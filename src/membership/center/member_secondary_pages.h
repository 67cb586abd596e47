#pragma once

#include "core/screens/node.h"

class Image;
class Text;
struct VipRight;

/// One row of the privilege list.
class PrivilegeItem : public HotFixBaseInheritMono {
 public:
  void InitData(const VipRight& vipRight);

 private:
  Ref<Image> icon;
  Ref<Text> title, describe;
  int id = -1;

  REFLECTED(PrivilegeItem)
};

/// Every privilege of membership, in the catalogue's order.
class MemberPrivilegeDetialNode : public Node {
 public:
  void Open() override;
  void InitPrivilege();

 private:
  Ref<PrivilegeItem> privilegeItemPfb;
  Ref<SceneObject> PrivilegeItemParent;

  REFLECTED(MemberPrivilegeDetialNode)
};

/// How a family that cannot pay may ask for a free membership: a number to copy and call.
class MemberFreeApplyNode : public Node {
 public:
  void Init() override;
  void CopyTxt(const std::string& text);

 private:
  void CopyNumber() { CopyTxt(QQNumber); }

  Ref<Text> numberText;
  std::string QQNumber;

  REFLECTED(MemberFreeApplyNode)
};
