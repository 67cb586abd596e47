#pragma once

#include <optional>
#include <string>

#include "net/protocol/reply.pb.h"

/// How ids, bodies and envelopes belong together.
namespace protocol {

/// The envelope of a request that has nothing to say but its id.
Msg_C2S RequestOf(ProtoId id);
/// The envelope around a `…_C2S` body, with the id of that body.
Msg_C2S RequestOf(const google::protobuf::Message& body);
/// The envelope around a `…_S2C` body (a common result too), with the id of that body.
Msg_S2C ReplyOf(const google::protobuf::Message& body);

/// The id of the reply to a request; nothing for the kinds that only get a common result.
std::optional<ProtoId> ReplyIdOf(ProtoId request);

/// The text id of a failure's message: the code's name, or "0" for a transport failure.
std::string ErrorName(ErrorCode code);

}  // namespace protocol
