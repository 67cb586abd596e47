/*
 * Builds the requests that several features share and, where a caller waits for the answer, first
 * registers a global listener that removes itself on the first reply. Listeners are kept by reply
 * id alone, so two calls of one kind share one place, and the later callback takes it. A lost
 * request brings a common result under its own id instead, which leaves the listener waiting for a
 * later reply. Requests that only report something register no listener here.
 */
#include <fmt/format.h>

#include "net/message_processor.h"
#include "util/hot_fix.h"

using namespace protocol;

namespace {

// Both go out in the same kind of request, as 1 to ask for the reminder and 2 to store it.
enum RemindOpenType { kReadReminder = 1, kSaveReminder };

void ListenOnce(ProtoId replyId, MessageEvent action) {
  MessageEventPoolManager::AddMessageListener(replyId, [replyId, action = std::move(action)](const Msg_S2C& reply) {
    // Removed before the action runs, so that an action which asks again keeps the listener it has
    // just registered. The other way round, this line would erase the new one.
    MessageEventPoolManager::RemoveCommonListener(replyId);
    action(reply);
  });
}

// Picks one body out of the reply by its getter, from which `Body` is deduced. Neither callback
// runs for a request that was lost, since no reply of this id arrives then.
template <class Body>
void ListenOnceForBody(ProtoId replyId, const Body& (Msg_S2C::*body)() const, Callback<const Body&> action,
                       Callback<> faildAction = nullptr) {
  ListenOnce(replyId, [=](const Msg_S2C& reply) {
    // Protobuf's getter returns the shared default instance while the field is unset. Comparing
    // addresses therefore tells a missing body from one that was sent with every field at its
    // default.
    const bool isMissing = &(reply.*body)() == &Body::default_instance();
    // Without a `faildAction`, a missing body still reaches `action`, as the default instance with
    // its fields at their defaults.
    isMissing&& faildAction ? faildAction() : action((reply.*body)());
  });
}

// The filters travel as decimal text: `Library_Type::NatureAndPopularScience` becomes "1002", and
// `ALL` becomes "-1".
std::string NumberOf(auto filter) { return std::to_string(static_cast<int>(filter)); }

}  // namespace

void MessageProcessor::RequestActive(ActiveEnum activeEnum, ReplyCallback action) {
  // This listener takes the reply ahead of everyone else, so without a callback it has to pass it
  // on to the route itself.
  ListenOnce(REQUEST_ACTIVE_INFO_S2C, [action](const Msg_S2C& reply) {
    action.GetOwner().IsEmpty() ? MessageRoutes::ReplyTo(REQUEST_ACTIVE_INFO_S2C).Invoke(reply) : action(reply);
  });
  RequestActiveInfo_C2S request;
  request.set_activeenum(activeEnum);
  SendHttpMessage(request);
}

void MessageProcessor::RequestUserActiveList(ReplyCallback action) {
  ListenOnce(REQUEST_USER_ACTIVE_LIST_S2C, action);
  SendHttpMessage(REQUEST_USER_ACTIVE_LIST_C2S);
}

void MessageProcessor::RequestShowActive(Callback<const RequestShowActive_S2C&> success,
                                         const std::vector<int>& showActiveIds) {
  ListenOnceForBody(REQUEST_SHOW_ACTIVE_S2C, &Msg_S2C::requestshowactive, success);
  Msg_C2S request = RequestOf(REQUEST_SHOW_ACTIVE_C2S);
  // The first id creates the body, so an empty list sends the envelope without one.
  for (const int id : showActiveIds) request.mutable_requestshowactive()->add_finishshowactiveid(id);
  SendHttpMessage(request);
}

void MessageProcessor::RequestCheckSKUEnableBuy(Callback<const RequestCheckSKUEnableBuy_S2C&> success, int skuId) {
  ListenOnceForBody(REQUEST_CHECK_SKU_ENABLE_BUY_S2C, &Msg_S2C::requestcheckskuenablebuy, success);
  RequestCheckSKUEnableBuy_C2S request;
  request.set_skuid(skuId);
  SendHttpMessage(request);
}

void MessageProcessor::RequestActiveSkuList(const std::vector<int>& skuIds,
                                            Callback<const RequestActiveSKUList_S2C&> success) {
  ListenOnceForBody(REQUEST_ACTIVE_SKU_LIST_S2C, &Msg_S2C::requestactiveskulist, success);
  RequestActiveSKUList_C2S request;
  request.set_platform(PLATFORM_ANDROID);
  request.mutable_skuids()->Add(skuIds.begin(), skuIds.end());
  SendHttpMessage(request);
}

void MessageProcessor::RequestHasUpgradeCoupon(ReplyCallback action) {
  ListenOnce(REQUEST_HAS_UPGRADE_COUPON_S2C, action);
  SendHttpMessage(REQUEST_HAS_UPGRADE_COUPON_C2S);
}

void MessageProcessor::RequestLibrary(Callback<const RequestBookManage_S2C&> action, int page, int rows,
                                      BookSortRule sortRule, LibrarySerachType serachType, Library_Type type,
                                      Library_Language language, Library_Length length) {
  HOTFIX_STATIC(action, page, rows, sortRule, serachType, type, language, length);
  ListenOnceForBody(REQUEST_BOOK_MANAGE_S2C, &Msg_S2C::requestbookmanage, action);
  RequestBookManage_C2S request;
  request.set_booksortrule(sortRule);
  request.set_searchbook("-1");
  request.set_booktype(NumberOf(type));
  request.set_booklanguage(NumberOf(language));
  request.set_booklength(NumberOf(length));
  // Left unset for `AllBook`, whereas the other filters send "-1" for no restriction. `FreeBook`
  // is still sent, as "0".
  if (serachType != LibrarySerachType::AllBook) request.set_booktype2(NumberOf(serachType));
  request.set_page(page);
  request.set_rows(rows);
  SendHttpMessage(request);
}

void MessageProcessor::RequestUnlockBoutique(int bookId, ReplyCallback action) {
  ListenOnce(REQUEST_UNLOCK_BOUTIQUE_BOOK_S2C, action);
  RequestUnlockBoutiqueBook_C2S request;
  request.set_bookid(bookId);
  SendHttpMessage(request);
}

void MessageProcessor::RequestBookManageC2S(const std::string& bookId, bool inBookShelf) {
  // Set when the request is made, not when it is answered. After adding one book and then removing
  // another, it is false even while the first answer is still on its way.
  Shared().isBookAdded = inBookShelf;
  ReportBookStatus_C2S request;
  request.set_bookid(bookId);
  request.set_inbookshelf(inBookShelf);
  SendHttpMessage(request);
}

void MessageProcessor::RequestTrainRemind(Callback<const RequestTrainRemind_S2C&> action) {
  ListenOnceForBody(REQUEST_TRAIN_REMIND_S2C, &Msg_S2C::requesttrainremind, action);
  RequestTrainRemind_C2S request;
  request.set_opentype(kReadReminder);
  // Goes over the socket, so before login it is dropped and brings no answer.
  SendMessage(request);
}

void MessageProcessor::ReportTrainRemind(const std::vector<int>& weeks, int hour, int minute) {
  RequestTrainRemind_C2S request;
  request.set_opentype(kSaveReminder);
  request.mutable_days()->Add(weeks.begin(), weeks.end());
  // An empty list of days turns the reminder off, though the time is sent all the same.
  request.set_isreminder(!weeks.empty());
  // The numbers are not padded: hour 8 and minute 5 go out as "8:5".
  request.set_time(fmt::format("{}:{}", hour, minute));
  SendMessage(request);
}

void MessageProcessor::RequestServerTime(Callback<const RequestServerTime_S2C&> action, Callback<> faildAction) {
  ListenOnceForBody(REQUEST_SERVER_TIME_S2C, &Msg_S2C::requestservertime, action, faildAction);
  SendHttpMessage(RequestServerTime_C2S());
}

void MessageProcessor::RequestGiftCardPrice(Callback<const RequestGiftCardPrice_S2C&> action, Callback<> faildAction) {
  ListenOnceForBody(REQUEST_GIFT_CARD_PRICE_S2C, &Msg_S2C::requestgiftcardprice, action, faildAction);
  SendHttpMessage(REQUEST_GIFT_CARD_PRICE_C2S);
}

void MessageProcessor::RequestGiftCardStatus(int page, int count, Callback<const RequestGiftCardStatus_S2C&> action,
                                             Callback<> faildAction) {
  ListenOnceForBody(REQUEST_GIFT_CARD_STATUS_S2C, &Msg_S2C::requestgiftcardstatus, action, faildAction);
  RequestGiftCardStatus_C2S request;
  request.set_page(page);
  request.set_rows(count);
  SendHttpMessage(request);
}

void MessageProcessor::RequestGiftCardBindMsg(const std::string& cardId, int styleId, const std::string& giveMessage,
                                              Callback<> action) {
  RequestGiftCardBindMsg_C2S request;
  request.set_cardid(cardId);
  request.set_style(std::to_string(styleId));
  request.set_words(giveMessage);
  SendHttpMessage(request);
  action();
}
