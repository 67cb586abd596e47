#pragma once

#include "core/membership/member_center_manager.h"
#include "core/screens/node.h"
#include "engine/base/math.h"

class Image;
class Text;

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

/// Whether the user has a privilege: a mark for yes and one for no, in the colour of the user's membership.
class PermissionItem : public HotFixBaseInheritMono {
 public:
  /// `a` picks the colour of `colors`.
  void Init(int a, const VipRight& vipRight, bool isHad);
  /// The professional members' mark follows the user's level.
  void Reflush();

 private:
  Ref<SceneObject> have, noHave, isSpecialty;
  std::vector<Color> colors;
  std::vector<Ref<Text>> Title, Des, haveText;
  Ref<Image> Right;
  VipRight right;

  REFLECTED(PermissionItem)
};

/// Every privilege of membership, in the catalogue's order, each saying whether the user has it.
class MemberPrivilegeDetialNode : public Node {
 public:
  void Open() override;
  void InitPrivilege();

 private:
  Ref<PrivilegeItem> privilegeItemPfb;
  /// The colour of the privileges a user of this membership has.
  static int ColourOf(protocol::VipLevel level);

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
