#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Image;
class Text;
struct VipSku;

/// The personal offer to a user who has finished the new-user guide and is not a member: games for the user's age,
/// and the lifelong membership at its coupon price. It opens once for each user.
class PersonalizedNode : public Node {
 public:
  static constexpr const char* kYounger = "12岁及以下";
  static constexpr const char* kOlder = "13-18岁";

  void Init() override;
  void Open() override;

  /// Takes the last lifelong membership of the list, if it has one.
  void InitData(const protocol::RequestVipSKUList_S2C& reply);
  void InitInfo(const protocol::SKU& sKU, const VipSku& vipSku);
  void SetInfo();
  void SetHideOrShow();
  void OpenRightNowBtnClick();

  int SkuId() const { return skuId; }
  float PayMoney() const { return payMoney; }

 private:
  void ShowAgreement();

  Ref<Text> openBtnDesPrice;
  Ref<SceneObject> openBtn, agreementBtn;
  Ref<SceneObject> topInfoLittle, topInfoMid, gameTitleLittle, gameTittleMid;
  Ref<Text> bottomOpenMemDes;
  std::vector<int> gameIds;
  std::vector<Ref<Image>> gameIcons;
  std::vector<Ref<Text>> gameNames;
  std::vector<Ref<SceneObject>> gameDesPar;
  int skuId = 0;
  std::string title;
  float payMoney = 0;
  int vipLevel = protocol::VIP_NULL;

  REFLECTED(PersonalizedNode)
};
