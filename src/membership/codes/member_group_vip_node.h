#pragma once

#include "core/screens/node.h"
#include "membership/center/member_center_node.h"

class Image;
class Text;
class UICountdownTimer;

/// The combination membership, sold on a page of its own: its prices, the campaign's pictures and period, and a
/// purchase that a check of the server and the purchase notice come before. Its code is shown once it is paid.
class MemberGroupVIPNode : public Node {
 public:
  void Init() override;
  void Open() override;
  void Close(bool isActiveClose = true) override;

  /// Takes the combination from a list of memberships.
  void RefreshSku(const protocol::RequestVipSKUList_S2C& reply);
  void RefreshInfo();
  void InitHeader();
  void SetActivityIntegrationImg();
  void SetCountdown();
  void OnBuyBtnClick();
  void Pay();

  /// Whether the list has a combination to sell.
  bool HasSku() const { return uniteVip.sku.skuid() != 0; }

 private:
  Routine CheckAndPay(int skuId);

  Ref<Text> m_VIPCardPrice, m_OldPrice, m_NowPrice, m_buyDes, m_vipDays;
  Ref<SceneObject> m_buyBtn;
  Ref<Image> m_CardImage, titleImage1, titleImage2, bgImage, topBgImage, m_ImgBg, m_Img_Top;
  Ref<Text> activityTime;
  Ref<UICountdownTimer> activityCountdown;
  SkuSeque uniteVip;
  std::string vipSkuTitle;

  REFLECTED(MemberGroupVIPNode)
};
