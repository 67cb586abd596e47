#include "activities/reading_star/reading_star_node.h"
#include "core/feature.h"
#include "net/message_routes.h"

namespace {

/// A campaign reply that nobody asked for keeps the reading-star information for the screen's next opening.
void Install() {
  MessageRoutes::ReplyTo(protocol::REQUEST_ACTIVE_INFO_S2C).Add(AppLifetime(), [](const protocol::Msg_S2C& reply) {
    const protocol::RequestActiveInfo_S2C& info = reply.requestactiveinfo();
    if (info.activeenum() == protocol::READING_STAR_ACTIVE && info.has_readingstaractiveinfo())
      ReadingStarNode::ActiveInfo() = info.readingstaractiveinfo();
  });
}

const Feature kReadingStar("reading star", Install);

}  // namespace
