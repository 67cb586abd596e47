#pragma once

#include <vector>

#include "net/library_filters.h"
#include "net/message_event_pool_manager.h"
#include "net/message_routes.h"

/// Sends requests, and hands what comes back to its listener. See docs/protocol.md.
class MessageProcessor {
 public:
  static constexpr float kUsualLoadingDelay = 0.5f;

  /// Posts to the gate. `request` is a `…_C2S` body or a whole `Msg_C2S`; the token and the version are filled in here.
  /// With `isPrevent`, the loading overlay blocks input meanwhile and shows itself after `delayLoadingTime` seconds.
  static void SendHttpMessage(const google::protobuf::Message& request, bool isPrevent = false,
                              float delayLoadingTime = kUsualLoadingDelay);
  /// A request without a body. Unlike the other form, it shows no tip when there is no network.
  static void SendHttpMessage(protocol::ProtoId protoId, bool isPrevent = false,
                              float delayLoadingTime = kUsualLoadingDelay);
  /// Queues on the socket. Before login there is none, and the request is dropped.
  static void SendMessage(const google::protobuf::Message& request);
  static void SendMessage(protocol::ProtoId protoId);

  /// Where every reply and push comes in, from either road.
  static void AnalysisMessage(const protocol::Msg_S2C& message);

  /// What screens leave here before they ask. It stays until replaced.
  struct Slots {
    /// Gets every answer on guide steps, after everyone else.
    Callback<const protocol::RequestUserAction_S2C&> reqeustUserAction;
    /// Told that the user's own books have been registered.
    Callback<const std::string&> action;
    /// The saved login's token, which requests carry while the user model has none.
    std::function<std::string()> savedToken = [] { return ""; };
    /// Goes on with start-up, when the user chooses to after the version check was lost.
    Callback<> enterApp;
    /// Whether the last `RequestBookManageC2S` put its book on the shelf.
    bool isBookAdded = false;
  };
  static Slots& Shared();

  // Requests that several features make. Each takes the next reply of its kind, ahead of any screen's listener; asking
  // again before it has come replaces the callback. A `faildAction` is for a reply that lacks its body.

  using ReplyCallback = Callback<const protocol::Msg_S2C&>;

  /// A refusal arrives as a reply whose times are 0. Without `action`, `MessageRoutes::ReplyTo` has the reply.
  static void RequestActive(protocol::ActiveEnum activeEnum, ReplyCallback action = nullptr);
  static void RequestUserActiveList(ReplyCallback action);
  static void RequestShowActive(Callback<const protocol::RequestShowActive_S2C&> success,
                                const std::vector<int>& showActiveIds);
  static void RequestCheckSKUEnableBuy(Callback<const protocol::RequestCheckSKUEnableBuy_S2C&> success, int skuId);
  static void RequestActiveSkuList(const std::vector<int>& skuIds,
                                   Callback<const protocol::RequestActiveSKUList_S2C&> success);
  static void RequestHasUpgradeCoupon(ReplyCallback action);

  static void RequestLibrary(Callback<const protocol::RequestBookManage_S2C&> action, int page, int rows,
                             protocol::BookSortRule sortRule, LibrarySerachType serachType, Library_Type type,
                             Library_Language language, Library_Length length);
  static void RequestUnlockBoutique(int bookId, ReplyCallback action);
  /// Puts a book on the shelf or takes it off.
  static void RequestBookManageC2S(const std::string& bookId, bool inBookShelf);

  static void RequestTrainRemind(Callback<const protocol::RequestTrainRemind_S2C&> action);
  static void ReportTrainRemind(const std::vector<int>& weeks, int hour, int minute);

  static void RequestServerTime(Callback<const protocol::RequestServerTime_S2C&> action,
                                Callback<> faildAction = nullptr);
  static void RequestGiftCardPrice(Callback<const protocol::RequestGiftCardPrice_S2C&> action,
                                   Callback<> faildAction = nullptr);
  static void RequestGiftCardStatus(int page, int count, Callback<const protocol::RequestGiftCardStatus_S2C&> action,
                                    Callback<> faildAction = nullptr);
  /// Calls `action` at once, without waiting for the answer.
  static void RequestGiftCardBindMsg(const std::string& cardId, int styleId, const std::string& giveMessage,
                                     Callback<> action = nullptr);
};
