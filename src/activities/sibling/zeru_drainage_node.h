#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Text;
class ZERUDrainageNode;

/// One coupon for the sibling app: received with a press, then shown and copied.
class ExclusiveCouponItem : public HotFixBaseInheritMono {
 public:
  void SetAnim();
  void ReceivBtnClick();
  void SendRequestReceive();
  void InitData(const protocol::ZeruCdk& coupon);
  void SetCode(const std::string& code);
  void RefreshData(bool isReceived, const std::string& code);
  void CopyTxt();

  protocol::CDKTypeEnum cDKTypeEnum = protocol::TEN_COUPON;

 protected:
  void OnCreate() override;

 private:
  Ref<ZERUDrainageNode> baseNode;
  Ref<SceneObject> receiveBtn, copyBtn, codeContent;
  Ref<Text> codeTxt;
  std::string code;

  REFLECTED(ExclusiveCouponItem)
};

/// Promotes the sibling app: its page in the store, and two coupons for it.
class ZERUDrainageNode : public Node {
 public:
  void Init() override;
  void Open() override;
  void SetBigVip();
  void SendMessageUserActionZERU();
  void RequestUserZeruCdkDetailS2C(const protocol::Msg_S2C& reply);
  void RequestUserZeruCdkRecordC2S(const protocol::Msg_S2C& reply);
  void OpenStore();
  void OpenMemberCenter();
  /// A coupon asks for its code. One request at a time, as the reply does not say which coupon it is for.
  bool Receive(protocol::CDKTypeEnum kind);

 private:
  Ref<SceneObject> downLoadBtn, Before, BigVip, BigVipBtn;
  Ref<ExclusiveCouponItem> tenCouponItem, fiftyCouponItem;
  protocol::CDKTypeEnum cDKTypeEnum = protocol::TEN_COUPON;
  bool isReceiving = false;

  REFLECTED(ZERUDrainageNode)
};
