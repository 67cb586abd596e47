/*
 * Sells one book for reading coins. The manager stores the book and opens the page, which reads it
 * back from there for its texts and its purchase. The balance is compared with the price on the
 * device first, and then the server is asked to unlock the book. The outcome goes to the manager's
 * buyAction, and the page closes on success but stays open on failure.
 */
#include "membership/coins/read_coin_buy_book_node.h"

#include "core/books/books.h"
#include "core/constants/id.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/user_info_model.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"
#include "membership/coins/read_coin_pay_node.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "zorl/core/event.h"

using namespace protocol;

REFLECT(ReadCoinBuyBookNodeManager, HotFixBase, Open)

void ReadCoinBuyBookNodeManager::Open(const BookDetail& book) {
  HOTFIX(book);
  // Stored before the page opens, because its Open draws the name and price from bookData.
  bookData = book;
  NodeManager::OpenNode<ReadCoinBuyBookNode>();
}

REFLECT(ReadCoinBuyBookNode, Node, coinText, prictText, bookName, btnBuyCoin, btnBuyBook, OnBuyCoin, OnBuyBook)

void ReadCoinBuyBookNode::Init() {
  HOTFIX();
  Node::Init();
  Zorl::CoreModule::Event::Subscribe(ID::UserReadCoinUpdated, this, &ReadCoinBuyBookNode::UpdateReadCoin);
  // A refused request arrives by this route, and a reply whose result is false arrives through
  // OnUnlockReply. Both end in OnBuyBookFailed.
  MessageRoutes::ResultOf(REQUEST_UNLOCK_BOUTIQUE_BOOK_C2S).refused.Add(this, [this](const auto&) {
    OnBuyBookFailed();
  });
}

void ReadCoinBuyBookNode::Open() {
  HOTFIX();
  Node::Open();
  RefreshView();
}

void ReadCoinBuyBookNode::RefreshView() {
  HOTFIX();
  const BookDetail& book = ReadCoinBuyBookNodeManager::Instance()->bookData;
  bookName->SetText(Books::Name(book));
  coinText->SetText(Format("<color=#333333><size=46>{0}</size></color> 阅读币", UserInfoModel::Instance()->ReadCoin()));
  prictText->SetText(Format("<color=#FF712F><size=60>{0}</size></color> 阅读币", book.expendgold()));
}

void ReadCoinBuyBookNode::OnBuyCoin() {
  HOTFIX();
  NodeManager::OpenNode<ReadCoinPayNode>();
}

void ReadCoinBuyBookNode::OnBuyBook() {
  HOTFIX();
  const BookDetail& book = ReadCoinBuyBookNodeManager::Instance()->bookData;
  // An exact balance is enough: 300 coins buy a book priced at 300, while 299 stop here without a
  // request.
  if (!CanAfford(UserInfoModel::Instance()->ReadCoin(), book.expendgold())) return Toast("阅读币不足，请充值");
  MessageProcessor::RequestUnlockBoutique(static_cast<int>(book.bookid()), {this, &ReadCoinBuyBookNode::OnUnlockReply});
}

void ReadCoinBuyBookNode::OnUnlockReply(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestUnlockBoutiqueBook_S2C& reply = msg.requestunlockboutiquebook();
  if (!reply.result()) return OnBuyBookFailed();
  // The new balance is the server's figure, not a subtraction made here. It is stored before
  // buyAction runs, so the listener is told of the purchase after the model has been updated.
  UserInfoModel::Instance()->RefreshReadCoinNum(reply.readgold());
  OnBuyBookSuccess();
}

// The event's value is ignored, since RefreshView reads the balance from the user model.
void ReadCoinBuyBookNode::UpdateReadCoin(int) { RefreshView(); }

void ReadCoinBuyBookNode::OnBuyBookSuccess() {
  HOTFIX();
  ReadCoinBuyBookNodeManager::Instance()->buyAction(true);
  Toast("购买成功");
  Close(true);
}

void ReadCoinBuyBookNode::OnBuyBookFailed() {
  HOTFIX();
  ReadCoinBuyBookNodeManager::Instance()->buyAction(false);
  Toast("购买此书遇到了问题，请联系客服");
}
