#pragma once

#include "core/membership/member_center_manager.h"
#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Image;
class MemberCenterItem;
class Text;
class Toggle;
class UICountdownTimer;

/// The membership centre: the user's membership, the memberships on sale as a row of cards, and the way to buy one.
class MemberCenterNode : public Node {
 public:
  /// `i` says where it was opened from; the page looks the same for every value.
  static void OpenNode(int i);
  /// The stored answer to the membership agreement, shared by every screen that sells a membership.
  static bool IsReadAgreement();
  static void SetIsReadAgreement(bool isRead);
  /// The number of members shown beside the avatars: it grows by one every quarter of an hour from a fixed start.
  static int64_t PurchasedPeople(int64_t secondsSinceEpochInBeijing);
  /// The memberships of a list that get a card, in the order of their cards.
  static std::vector<SkuSeque> CardsOf(const protocol::RequestVipSKUList_S2C& list);

  void Init() override;
  void Open() override;
  void EnterAnimationEndAction() override;
  void Close(bool isActiveClose = true) override;

  void InitChoiceCardData(const protocol::RequestVipSKUList_S2C& s2C);
  /// Fills the bottom bar for the card just selected.
  void SetBottom(int skuId, const std::string& title, float payMoney);
  void ReflushVipState();
  /// Shows the stored answer to the agreement.
  void InitAgreeTogStatus();
  /// The banner that offers a yearly member the upgrade to life, set by each card as it is drawn.
  void ShowYearLevelUpBanner(bool isShown);

 private:
  void OpenBtnClick();
  void OnDouble11CardClick();
  void GradeClick();
  void CopyTxt();
  void ShowTip(const std::string& textId);
  void ShowAgreement();
  void OpenPage(const std::string& name);
  void OpenFloatPage(const std::string& name);
  void SetHeads();
  void RequestLotteryState();
  /// The lottery's card shows while one of its ways in does.
  void ShowLotteryEntries();
  void OnCanBuy(const protocol::Msg_S2C& msg);
  void Purchase();
  void SetPnl();
  void SetPurchasedPeo();
  void SetCountdown();
  void UserVipSkuIdUpdate(protocol::VipLevel vipLevel);
  /// The flash sale is over: the cards are drawn again from the last list.
  void ActivityEnd();
  void SelectDefaultCard();
  /// A lifelong member sees what the membership gives, and nothing on sale.
  void ShowTopLevel();

  Ref<Text> vipDes, userName, oldPrice, nowPrice, buyDes, vipDays, PurchasedPeoTex;
  Ref<Toggle> agreeTog;
  Ref<Image> headIcon, vipIcon;
  Ref<SceneObject> bottom, bottomSellOut, itemParent, gos, isVip, NoVip, equity, equity1, equity2;
  Ref<SceneObject> m_Double11CardBtn;
  std::vector<Ref<Image>> heads;
  Ref<SceneObject> lotteryEntries, vipPromotionActive, btnLuckyNineGrids, yearLeveUpBanner;
  Ref<UICountdownTimer> activityCountdown;
  Ref<MemberCenterItem> item;
  Ref<SceneObject> itemRoot;
  std::vector<Ref<MemberCenterItem>> items;
  int index = 0;
  int skuId = 0;
  std::string title;
  float payMoney = 0;
  int indexVip = 0;
  std::vector<SkuSeque> sKUs;
  protocol::RequestVipSKUList_S2C _s2C;

  REFLECTED(MemberCenterNode)
};
