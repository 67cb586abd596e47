#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/service.h"
#include "engine/base/signal.h"

/// The channels that are no store's own.
namespace Channels {
inline constexpr std::string_view kTest = "Test", kTestOnline = "TestOnline", kPreAndroid = "PreAndroid",
                                  kPreIOS = "PreIOS";
}

/// What the network needs to know of the app and of its user. Core fills it in as the app launches, so that the network
/// reads no user model and no device of its own.
struct Session {
  static Session& Current() { return Service<Session>(); }

  /// The signed-in user's token, or empty.
  std::function<std::string()> token = [] { return std::string(); };
  /// The version that every request carries: the app's, or its downloaded bundles' if higher.
  std::function<std::string()> version = [] { return std::string(); };
  /// The version whose bundles are fetched, with 0 for its last number.
  std::function<std::string()> bundleVersion = [] { return std::string(); };
  /// The store that the app came from: "Test", "TestOnline", "PreAndroid", "PreIOS" or a store's own.
  std::function<std::string()> channel = [] { return std::string(); };
  /// While the app is in the background, the socket neither reads nor writes.
  std::function<bool()> inBackground = [] { return false; };

  bool IsTestChannel() const { return channel() == Channels::kTest; }
  bool IsTestOnlineChannel() const { return channel() == Channels::kTestOnline; }
  bool IsPreReleaseChannel() const {
    const std::string name = channel();
    return name == Channels::kPreAndroid || name == Channels::kPreIOS;
  }
};

/// What the user is shown of the requests under way. Core's tips answer it.
struct RequestHooks {
  static RequestHooks& Current() { return Service<RequestHooks>(); }

  /// A request that holds the screen has gone out: the spinner shows if no answer has come within `delay` seconds.
  Signal<float> started;
  /// An answer, or the loss of one, has come.
  Signal<> ended;
  /// Something could not be sent or fetched, for the reason that this text, or the text of this key, tells.
  Signal<const std::string&> failed;
};
