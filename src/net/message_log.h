#pragma once

#include <string>

#include "net/protocol/protocol.h"

/// How messages appear in the log.
namespace MessageLog {

/// The message as JSON, without its tokens, passwords, phone codes and upload credentials, however deep they lie.
std::string Describe(const google::protobuf::Message& message);
/// Writes a line and keeps it.
void Keep(const std::string& line);

}  // namespace MessageLog
