#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class ReadCoinPayNode;
class Text;

/// One coin pack on sale.
struct ReadCoinItemData {
  /// The packs of a list of reading-coin products, in its order. `exchangeRate` is coins a yuan.
  static std::vector<ReadCoinItemData> Of(const protocol::RequestSkuList_S2C& list, int exchangeRate);

  int skuId = 0;
  std::string skuName;
  /// In whole yuan.
  int price = 0;
  /// -1 when the shop has no amount for the product.
  float coin = -1;
  /// The coins beyond the price's worth.
  float rwdCoin = 0;
};

/// One row of the top-up page.
class ReadCoinItem : public HotFixBaseInheritMono {
 public:
  void Init(const ReadCoinItemData& itemData, const Ref<ReadCoinPayNode>& page);
  void RefreshView();

 private:
  void OnPayClick();

  ReadCoinItemData data;
  Ref<ReadCoinPayNode> node;
  Ref<Text> priceText, coinText, rwdText;
  Ref<SceneObject> payError;

  REFLECTED(ReadCoinItem)
};

/// Sells reading coins: the packs that the server lists, bought through the pay window.
class ReadCoinPayNode : public Node {
 public:
  void Init() override;
  void Open() override;

  void RequestSkuList_S2C(const protocol::Msg_S2C& msg);
  void CreateItem();
  void RefreshView();
  void OnPay(const ReadCoinItemData& itemData);

  int exchangeRate = 100;

 private:
  protocol::RequestSkuList_S2C data;
  Ref<Text> coinText, helpText;
  Ref<SceneObject> content, loading, failed;
  Ref<ReadCoinItem> item;
  std::vector<Ref<ReadCoinItem>> items;

  REFLECTED(ReadCoinPayNode)
};
