#pragma once

#include "engine/base/signal.h"
#include "net/protocol/protocol.h"

/// What can become of one kind of request, short of a reply of its own. The tips are shown before these are raised.
struct ResultRoute {
  using ResultSignal = Signal<const protocol::CommonResult_S2C&>;

  /// The server's common result: every one, and after that by its `success`.
  ResultSignal answered, succeeded, refused;
  /// The request went out, and nothing readable came back.
  ResultSignal lost;
  /// Refused, lost, or never sent for want of a network: whoever waits can stop, and show its failed state.
  Signal<> failed;
};

/// The table through which the framework reaches features when a message arrives. A feature fills it in its
/// `Install()`, with `AppLifetime()` as the owner; a screen that reacts only while it is open names itself:
///
///     MessageRoutes::ResultOf(protocol::REQUEST_USER_MAIL_ADDRESS_C2S).succeeded.Add(this, &MailNode::ResetAddress);
namespace MessageRoutes {

ResultRoute& ResultOf(protocol::ProtoId request);

/// For the replies that go to everyone who cares, whoever asked: 10012, 10019, 10054, 10065, 10126, 10128 and 10190,
/// and a 10200 that was asked for without a callback. Any other reply has one listener, in `MessageEventPoolManager`.
Signal<const protocol::Msg_S2C&>& ReplyTo(protocol::ProtoId reply);

/// The socket is about to be connected again, and pushes may have been missed.
Signal<>& Reconnecting();

}  // namespace MessageRoutes
