#pragma once

#include <string>

#include "engine/base/signal.h"
#include "net/protocol/protocol.h"

/// The servers that a build of the test channel can talk to: live, test, store review, and two developers' own.
enum class TestNetEnum { Online, Test, Review, Intranet1, Intranet2 };

/// Where the servers are, for this channel and the tester's choice. Each address is a setting (docs/protocol.md).
namespace NetWorkConfigUtils {

struct Choices {
  TestNetEnum curTestNet = TestNetEnum::Online;
  /// The store's review, as the server's status reports it.
  bool IsANDROIDExamine = false, ANDROIDExamineIsRuning = false;
  /// Until start-up has checked the version once.
  bool IsFirstCheckExamine = true;
};
Choices& Current();

/// The gate's base and its path.
std::string DefaultLoginUrl();
std::string DefaultLoginUrl2();
/// The gate's whole address, which ends in a number drawn anew each time.
std::string HttpCommonUrl();
std::string HttpServerStatuUrl();

/// Folders, each ending in a slash: this channel's bundles, those of every channel, and the installers.
std::string BundleDownLoadUrl();
std::string BundleDownLoadCommonUrl();
std::string APKDownloadUrl();
/// Takes the card's code, the time, the giver's nickname, the greeting and the price.
std::string GiveVipShareUrl();

/// Reads the status address as a flag, which is always false on the test channels.
void CheckServerStatus(Callback<bool> successAction, Callback<> failAction);
/// Asks the gate where the socket is, and connects. A login's reply says so unasked.
void GetSocketUrl();

/// The envelope's bytes, for the socket with their length in front. Empty if it cannot be serialised.
std::string BuildPackage(const protocol::Msg_C2S& c2s, bool insertLength);

}  // namespace NetWorkConfigUtils
