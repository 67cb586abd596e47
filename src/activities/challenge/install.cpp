#include "activities/challenge/challenge_nodes.h"
#include "core/feature.h"
#include "net/message_routes.h"

namespace {

/// A sign-up that the server took shows the progress in place of the sign-up, and marks the bookshelf's entry.
void Install() {
  MessageRoutes::ResultOf(protocol::REQUEST_USER_JOIN_30_CHALLENGE_ACTIVE_C2S)
      .succeeded.Add(AppLifetime(), [](const auto&) { OpenChallenge(); });
}

const Feature kChallenge("challenge", Install);

}  // namespace
