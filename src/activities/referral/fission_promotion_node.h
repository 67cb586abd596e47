#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Button;
class Image;
class Text;
class FissionPromotionNode;
class FissionRecodePanel;
class FissionRankPanel;

/// Shown before the user has joined: the way to ask to become a promoter.
class FissionMain1Panel : public HotFixBaseInheritMono {
 public:
  void Init();
  void Open();
  void RefreshView();
  void Join();
  void Joined();
  void Close();

  Ref<FissionPromotionNode> node;

 private:
  Ref<Text> joinText;

  REFLECTED(FissionMain1Panel)
};

/// What the user has earned, and the ways on: the wallet, the records, the ranking, the help and the invitation.
class FissionMain2Panel : public HotFixBaseInheritMono {
 public:
  void Init();
  void Open();
  void RefreshView();
  void OpenWallet();
  void VipGo();
  void Share();
  void Close();

  Ref<FissionPromotionNode> node;

 private:
  Ref<Text> priceText;
  /// Until the user is a promoter: the way to the join panel, and where the request stands.
  Ref<SceneObject> joinEntry, promoterMark;
  Ref<Text> joinStateText;

  REFLECTED(FissionMain2Panel)
};

/// A side panel of the page that comes and goes with its own movement.
class FissionSidePanel : public HotFixBaseInheritMono {
 public:
  void Open();
  void Close();

 private:
  OptionalRef<UISwitchAnimation> anim;

  REFLECTED(FissionSidePanel)
};

/// Says that the request to join is being checked.
class FissionJoinAuditTip : public FissionSidePanel {
  REFLECTED(FissionJoinAuditTip)
};
class FissionHelpPanel : public FissionSidePanel {
  REFLECTED(FissionHelpPanel)
};
/// The invitation as a code to scan.
class FissionQRPanel : public FissionSidePanel {
 public:
  void Open();

 private:
  Ref<Image> qrImage;

  REFLECTED(FissionQRPanel)
};
class FissionSharePanel : public FissionSidePanel {
 public:
  void Share();

  REFLECTED(FissionSharePanel)
};

/// The referral earnings page. It opens only once the server has said where the user stands.
class FissionPromotionNode : public Node {
 public:
  /// The user's standing in the campaign, as last heard; it outlives the page.
  static protocol::SpreadRecruitActiveInfo& Data();
  static void OpenNode();

  void Init() override;
  void ChangePanle();

  Ref<FissionMain1Panel> main1Panel;
  Ref<FissionMain2Panel> main2Panel;
  Ref<FissionJoinAuditTip> joinAuditTip;
  Ref<FissionHelpPanel> helpPanel;
  Ref<FissionRecodePanel> recodePanel;
  Ref<FissionRankPanel> rankPanel;
  Ref<FissionSharePanel> sharePanel;
  Ref<FissionQRPanel> QRPanel;

  REFLECTED(FissionPromotionNode)
};

/// The invitation link: the invitation page with the user's serial number.
void ShareInvitation(const std::string& title, const std::string& content);
