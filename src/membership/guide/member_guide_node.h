#pragma once

#include "core/membership/member_center_manager.h"
#include "core/screens/node.h"

class MemberPackageItem;
class PanelScrollRectCenter;
class Text;
class Toggle;

/// Pages about membership, shown to a user who is not a member once the day's report has closed, with the
/// membership that the catalogue names for sale.
class MemberGuideNode : public Node {
 public:
  /// After the day's report, for a user who is not a member.
  static void OpenAfterReport();

  void Init() override;
  void Open() override;
  void Close(bool isActiveClose = true) override;

  void InitTxt();
  void OnBuyMember();
  void JumpBtnClick();
  void RefreshVipInfo(bool isVip);
  void MemberGuide(bool isShowGuide);
  void ItemChanged(const Ref<SceneObject>& page);
  /// A card for each membership on the list; the one on offer is chosen.
  void InitPackages(const protocol::RequestVipSKUList_S2C& list);
  /// Makes a membership the one that the buy button sells.
  void Offer(int skuId);
  int OfferedSkuId() const { return offeredSkuId; }

 private:
  Ref<Text> openTxt, percentSaveTxt;
  Ref<SceneObject> btnBuyMember, jumpBtn;
  Ref<PanelScrollRectCenter> panelScrollRectCenter;
  std::vector<Ref<Toggle>> tips;
  Ref<MemberPackageItem> packageItem;
  Ref<SceneObject> packageRoot;
  std::vector<Ref<MemberPackageItem>> packages;
  int offeredSkuId = MemberCenterManager::kGuideSkuId;
  float payMoney = 0;
  VipSku vipSku;
  bool isToNext = false;

  REFLECTED(MemberGuideNode)
};
