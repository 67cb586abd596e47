#pragma once

#include <functional>

#include "engine/base/service.h"
#include "engine/base/signal.h"
#include "net/protocol/protocol.h"

class SceneObject;
/// The purchase types of the pay manager that the campaigns use.
namespace PurchaseKind {
constexpr int Member = 1, Points = 2, NoMember = 7;
}

/// What the other features ask of the membership screens. The membership feature fills it in its `Install()`.
struct MembershipHooks {
  static MembershipHooks& Current() { return Service<MembershipHooks>(); }
  /// The membership's screens that the campaigns open, by their nodes' names.
  static constexpr const char *kCenterNode = "MemberCenterNode", *kGroupVipNode = "MemberGroupVIPNode",
                              *kDonateVipNode = "DonateVIPNode";
  /// The membership's screens that other features open by name: the personal offer, and the partner's page.
  static constexpr const char *kPersonalizedNode = "PersonalizedNode", *kPartnerNode = "MIRQNode";
  /// The screens that others close: the pay window, the membership guide, and the guide before a task of the day.
  static constexpr const char *kPayNode = "PayNode", *kGuideNode = "MemberGuideNode",
                              *kSplashPayGuideNode = "SplashPayGuideNode";

  /// Opens the guide to a membership that comes before a task of the day.
  std::function<void(const protocol::TodayTask& task)> openSplashPayGuide;

  /// A book's detail page shows a book: the notices about reading coins that members get on a boutique title, inside
  /// that page.
  std::function<void(SceneObject& page, const protocol::BookDetail& book)> showBookNotices = [](auto&, auto&) {};
  /// The day's report has closed: the upgrade offer for a member, the membership guide for anyone else.
  std::function<void()> dailyReportClosed = [] {};
  /// Sells a boutique title for reading coins; `bought` hears whether it was bought.
  std::function<void(const protocol::BookDetail& book, Callback<bool> bought)> buyBoutiqueBook;
  // The purchases of the campaigns. A purchase type is counted as the pay manager counts it: 1 a membership, 2 points,
  // 7 a product that is not a membership.
  /// The common pay window.
  std::function<void(int skuId, const std::string& itemName, int purchaseType, float price)> openPayNode;
  /// The membership agreement, if the user has not accepted it yet; `agreed` runs once they have.
  std::function<void(int skuId, const std::string& title, float price, int purchaseType, Callback<> agreed)>
      openAgreementTip;
  std::function<bool()> isReadAgreement;
  /// The purchase notice before a lifelong (or else a combination) membership; `agreed` runs once the user agrees.
  std::function<void(bool isLifelong, Callback<> agreed)> openBuyVipNotice;
  /// Makes this the purchase in progress, for a screen with a pay window of its own, to be paid with that service.
  std::function<void(int skuId, const std::string& itemName, int purchaseType)> offer;
  std::function<void(protocol::Payment payment)> choosePayment;
  /// Places the order of the purchase in progress, without instalments.
  std::function<void()> buy;
  /// Whether an order is being placed, during which the back key waits.
  std::function<bool()> isPayLoading;
};
