#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class Text;

/// Carries the boutique title being bought to its purchase page, and its outcome back to whoever asked.
class ReadCoinBuyBookNodeManager : public HotFixBase {
 public:
  static Ref<ReadCoinBuyBookNodeManager> Instance() { return &Service<ReadCoinBuyBookNodeManager>(); }

  void Open(const protocol::BookDetail& book);

  /// Told true when the book has been bought, false when the server refused.
  Callback<bool> buyAction;
  protocol::BookDetail bookData;

  REFLECTED(ReadCoinBuyBookNodeManager)
};

/// Spends reading coins on one boutique title.
class ReadCoinBuyBookNode : public Node {
 public:
  /// Whether a balance pays for a price; "阅读币不足，请充值" otherwise.
  static bool CanAfford(int64_t balance, int64_t price) { return balance >= price; }

  void Init() override;
  void Open() override;
  void RefreshView();

 private:
  void OnBuyCoin();
  void OnBuyBook();
  void UpdateReadCoin(int readCoin);
  void OnUnlockReply(const protocol::Msg_S2C& msg);
  void OnBuyBookSuccess();
  void OnBuyBookFailed();

  Ref<Text> coinText, prictText, bookName;
  Ref<SceneObject> btnBuyCoin, btnBuyBook;

  REFLECTED(ReadCoinBuyBookNode)
};
