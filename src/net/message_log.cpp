#include "net/message_log.h"

#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/type_resolver_util.h>

#include <algorithm>
#include <memory>

#include "util/log_utils.h"

namespace {

using google::protobuf::Message;

/// An `openId` is all that a login through an outside service shows, and a `machineCode` all that a guest's does, so
/// each is as good as a password.
constexpr std::string_view kSecretFields[] = {"token",           "tokenCode",    "md5Password", "code",
                                              "openId",          "unionId",      "machineCode", "accessKeyId",
                                              "accessKeySecret", "securityToken"};

/// No list holds a secret, so only single fields are searched.
void RemoveSecrets(Message& message) {
  const auto& values = *message.GetReflection();
  std::vector<const google::protobuf::FieldDescriptor*> fields;
  values.ListFields(message, &fields);
  for (const auto* field : fields) {
    if (std::ranges::count(kSecretFields, field->name())) {
      values.ClearField(&message, field);
    } else if (field->message_type() && !field->is_repeated()) {
      RemoveSecrets(*values.MutableMessage(&message, field));
    }
  }
}

}  // namespace

std::string MessageLog::Describe(const Message& message) {
  namespace util = google::protobuf::util;
  const std::unique_ptr<Message> shown(message.New());
  shown->CopyFrom(message);
  RemoveSecrets(*shown);

  // By way of bytes, because the direct conversion aborts on a missing required field. Making the resolver costs more
  // than the conversion, so each thread makes its own once.
  thread_local const std::unique_ptr<util::TypeResolver> types(
      util::NewTypeResolverForDescriptorPool("", google::protobuf::DescriptorPool::generated_pool()));
  util::JsonPrintOptions options;
  options.preserve_proto_field_names = true;
  std::string json;
  const auto status = util::BinaryToJsonString(types.get(), "/" + shown->GetTypeName(),
                                               shown->SerializePartialAsString(), &json, options);
  return status.ok() ? json : " Json解析失败";
}

void MessageLog::Keep(const std::string& line) { LogUtils::Log(line, true); }

void MessageLog::KeepWith(std::string heading, std::shared_ptr<const Message> message) {
  // JSON names every field, and so takes some three times the message's bytes.
  constexpr size_t kCharactersPerByte = 3;
  const size_t length = heading.size() + message->ByteSizeLong() * kCharactersPerByte;
  LogUtils::LogLater(
      [heading = std::move(heading), message = std::move(message)] { return heading + Describe(*message); }, length);
}
