#pragma once

#include <google/protobuf/message.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// Turns messages into bytes and back, by the rules that our servers follow where they differ from the stock library.
/// Any thread may call it.
class ProtobufSerilizer {
 public:
  /// Receives the line that says why a call returned nothing.
  using FailureLog = std::function<void(const std::string&)>;

  /// Required numbers and flags are written even if never set; optional fields at their default are left out.
  static std::optional<std::string> Serialize(const google::protobuf::Message& model, const FailureLog& log = {});

  /// The paths of the required fields that `Serialize` would still leave out (texts, messages, enumerations without
  /// a 0), joined by commas; empty when the message is complete.
  static std::string MissingRequired(const google::protobuf::Message& model);

  /// A missing required field is no error; an unlisted enumeration value or a wrong wire type is.
  template <class T>
  static std::optional<T> DeSerialize(std::string_view bytes, const FailureLog& log = {}) {
    T model;
    if (!Read(bytes, model, log)) return std::nullopt;
    return model;
  }

 private:
  static bool Read(std::string_view bytes, google::protobuf::Message& model, const FailureLog& log);
};
