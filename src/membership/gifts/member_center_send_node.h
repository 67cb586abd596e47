#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"
#include "widgets/scroll/paged_list.h"

class Image;
class InputField;
class MemberCenterSendNode;
class ScrollRectPaged;
class Text;

/// One card of the sending page's history.
class SendHistoryItem : public HotFixBaseInheritMono {
 public:
  void Init(const protocol::GiftCardDetail& card);
  void CopyTxt();
  void SendBtnClick();

 private:
  Ref<SceneObject> UnUse, Use, SendBtn, Copy;
  Ref<MemberCenterSendNode> node;
  std::vector<Ref<Text>> time, skuDes, CardCode;
  std::string id;

  REFLECTED(SendHistoryItem)
};

/// The membership centre's page for sending a gift card: the buyer picks a style, pays, writes a few words and
/// shares the card's page.
class MemberCenterSendNode : public Node {
 public:
  static constexpr int kRowsPerPage = 30;

  void Open() override;

  void SetText(const protocol::RequestGiftCardPrice_S2C& reply);
  void ChangeBtnClick();
  void playBtnClick();
  /// Switches to the send view for that card.
  void BuySussess(const std::string& cardId);
  void SendBtnClick();
  void HistoryBtnClick();
  void GetNextPage();
  void SetState(bool isPulled);
  void InitHistory(const protocol::RequestGiftCardStatus_S2C& reply);
  /// A page of the history that did not come: the same page is asked for at the next pull.
  void HistoryFailed();
  void InputText(const std::string& text);

  /// The style shown, and sent with the words.
  int Style() const { return index % std::max<int>(1, std::ssize(sprites)); }

 private:
  void BtnClick();
  void SendRequest();
  void ShowVipAgreement();
  void ShowSendAgreement();
  /// The pictures and colours of the styles, from their table.
  void TakeStyles();
  void ShowStyle();

  std::vector<std::string> sprites;
  std::vector<Color> colors, colors2;
  Ref<Text> price, DesPrice, DesPre, sendPrice, username, date;
  Ref<Image> icon, icon2, bg, bg2, marks;
  Ref<SceneObject> Buy, Send, SendHisterory, NullTip, Root, refreshObj;
  Ref<InputField> input;
  Ref<ScrollRectPaged> scroll;
  Ref<SendHistoryItem> item;
  OptionalRef<SceneObject> CurrefreshObj;
  int index = 0;
  int skuId = 0;
  std::string title;
  float payMoney = 0;
  PagedList history{kRowsPerPage};
  std::string cardId;

  REFLECTED(MemberCenterSendNode)
};
