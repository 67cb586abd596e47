#pragma once

#include <memory>
#include <string>

#include "net/protocol/protocol.h"

/// How messages appear in the log.
namespace MessageLog {

/// The message as JSON, without its tokens, passwords, phone codes and upload credentials, however deep they lie.
std::string Describe(const google::protobuf::Message& message);
/// Writes a line and keeps it.
void Keep(const std::string& line);
/// Keeps `heading` followed by the message as `Describe` gives it. That is written later, when it is needed, so the
/// message must not change any more.
void KeepWith(std::string heading, std::shared_ptr<const google::protobuf::Message> message);

}  // namespace MessageLog
