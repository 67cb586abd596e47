#pragma once

#include "net/protocol/protocol.h"
#include "util/hot_fix.h"

enum class PurchaseType {
  None,
  PurchaseMember,
  PurchasePoints,
  PurchaseVipGift,
  PurchaseAudioClass,
  PurchaseVsrtExam,
  PurchaseGiftCard,
  PurchaseNoMember
};

/// The one purchase in progress: it places the order, and hands it to the payment service that the user chose. The
/// result comes through `PayRoutes`.
class PayManager : public HotFixBase {
 public:
  PayManager();
  static Ref<PayManager> Instance() { return &Service<PayManager>(); }

  /// Replaces the purchase in progress.
  void Offer(int newSkuId, const std::string& newItemName, PurchaseType type);
  /// `amortize` is the number of instalments, or 0.
  void RequestBuySKUC2S(int amortize);

  PurchaseType purchaseType = PurchaseType::None;
  int skuId = 0;
  std::string itemName;
  protocol::Payment paymentEnum = protocol::PAY_1;

 private:
  void RequestBuySKUS2C(const protocol::Msg_S2C& msg);

  REFLECTED(PayManager)
};

/// Blocks the screen while an order is being placed, for 15 seconds at most.
class PayLoadingPnl : public HotFixBaseInheritMono {
 public:
  static void Open();
  static void Close();
  static bool IsLoading();

  REFLECTED(PayLoadingPnl)
};
