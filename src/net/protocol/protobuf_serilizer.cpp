/*
 * Encodes and decodes messages through reflection, adding rules on top of the library's partial
 * calls, which accept missing required fields. Writing works on a copy that PrepareForWriting
 * first normalizes; reading parses first and then lets CheckWhatWasRead refuse what the library
 * let pass. Both walks descend into nested and repeated messages and signal a refusal by throwing.
 * Serialize and Read turn that into a log line and an empty or false result.
 */
#include "net/protocol/protobuf_serilizer.h"

#include <google/protobuf/stubs/logging.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "net/protocol/ids.pb.h"

namespace {

using google::protobuf::Message;
using Field = google::protobuf::FieldDescriptor;

// Only fields that are set, or repeated ones with elements, are listed. The list is a snapshot, so
// the caller may clear fields while it walks through it.
std::vector<const Field*> PresentFields(const Message& message) {
  std::vector<const Field*> fields;
  message.GetReflection()->ListFields(message, &fields);
  return fields;
}

// Meant for singular fields only, as the getters used here do not accept repeated ones. Messages
// and the types not listed count as not default, so they stay in the output.
bool HoldsDefault(const Message& message, const Field* field) {
  const auto& values = *message.GetReflection();
  switch (field->cpp_type()) {
    case Field::CPPTYPE_INT32: return values.GetInt32(message, field) == field->default_value_int32();
    case Field::CPPTYPE_INT64: return values.GetInt64(message, field) == field->default_value_int64();
    case Field::CPPTYPE_FLOAT: return values.GetFloat(message, field) == field->default_value_float();
    case Field::CPPTYPE_BOOL: return values.GetBool(message, field) == field->default_value_bool();
    case Field::CPPTYPE_ENUM: return values.GetEnum(message, field) == field->default_value_enum();
    case Field::CPPTYPE_STRING: return values.GetString(message, field) == field->default_value_string();
    default: return false;
  }
}

/// Texts and messages stay absent, and so does an enumeration without a 0: its first value would be a guess.
void SetIfNumber(Message& message, const Field* field) {
  const auto& values = *message.GetReflection();
  switch (field->cpp_type()) {
    case Field::CPPTYPE_INT32: return values.SetInt32(&message, field, 0);
    case Field::CPPTYPE_INT64: return values.SetInt64(&message, field, 0);
    case Field::CPPTYPE_FLOAT: return values.SetFloat(&message, field, 0);
    case Field::CPPTYPE_BOOL: return values.SetBool(&message, field, false);
    case Field::CPPTYPE_ENUM:
      // The 0 only decides whether a value is written; what is written is the field's default,
      // which is the first listed value unless the field declares another.
      if (field->enum_type()->FindValueByNumber(0)) values.SetEnum(&message, field, field->default_value_enum());
      return;
    default: return;
  }
}

void RefuseLocalErrorCode(const Message& message, const Field* field) {
  // The enumeration type is null for other kinds of field, so the value is read only where it is
  // an error code.
  if (field->enum_type() == protocol::ErrorCode_descriptor() &&
      message.GetReflection()->GetEnumValue(message, field) == protocol::TRANSPORT_FAILURE) {
    throw std::runtime_error(field->full_name() + " holds 0, which never travels");
  }
}

void PrepareForWriting(Message& message) {
  const auto& values = *message.GetReflection();
  for (const Field* field : PresentFields(message)) {
    // Must come before the clearing below, which could otherwise drop a forbidden 0 as a default
    // without a word.
    RefuseLocalErrorCode(message, field);
    // Testing for optional first keeps repeated fields away from HoldsDefault.
    if (field->is_optional() && HoldsDefault(message, field)) values.ClearField(&message, field);
    if (!field->message_type()) continue;
    if (!field->is_repeated()) {
      PrepareForWriting(*values.MutableMessage(&message, field));
      continue;
    }
    for (int i = 0; i < values.FieldSize(message, field); ++i) {
      PrepareForWriting(*values.MutableRepeatedMessage(&message, field, i));
    }
  }
  // The first loop sees only fields that are present, so the unset required ones need this pass
  // over the declared fields. Nested messages get it through the recursion, but an absent message
  // is not created.
  const auto& type = *message.GetDescriptor();
  for (int i = 0; i < type.field_count(); ++i) {
    if (type.field(i)->is_required() && !values.HasField(message, type.field(i))) SetIfNumber(message, type.field(i));
  }
}

/// The library files what does not fit a declared field among the unknown ones, under that field's tag.
void CheckWhatWasRead(const Message& message) {
  const auto& values = *message.GetReflection();
  const auto& unknown = values.GetUnknownFields(message);
  for (int i = 0; i < unknown.field_count(); ++i) {
    // A number that the message does not declare is let through, so a peer may send fields that
    // this side does not know yet.
    if (const Field* field = message.GetDescriptor()->FindFieldByNumber(unknown.field(i).number())) {
      throw std::runtime_error(field->full_name() + " has a wrong wire type or an unlisted value");
    }
  }
  for (const Field* field : PresentFields(message)) {
    RefuseLocalErrorCode(message, field);
    if (!field->message_type()) continue;
    if (!field->is_repeated()) {
      CheckWhatWasRead(values.GetMessage(message, field));
      continue;
    }
    for (int i = 0; i < values.FieldSize(message, field); ++i) {
      CheckWhatWasRead(values.GetRepeatedMessage(message, field, i));
    }
  }
}

}  // namespace

std::optional<std::string> ProtobufSerilizer::Serialize(const Message& model, const FailureLog& log) {
  try {
    // The caller's message is constant, and preparing clears and fills fields, so the work is done
    // on a copy.
    const std::unique_ptr<Message> copy(model.New());
    copy->CopyFrom(model);
    PrepareForWriting(*copy);
    return copy->SerializePartialAsString();
  } catch (const std::exception& error) {
    if (log) log(std::string("序列化失败: ") + error.what());
    return std::nullopt;
  }
}

// Prepares a copy just as Serialize does, so numbers that would be filled in are not reported.
// Nothing is caught here: a local error code in the model throws to the caller.
std::string ProtobufSerilizer::MissingRequired(const Message& model) {
  const std::unique_ptr<Message> copy(model.New());
  copy->CopyFrom(model);
  PrepareForWriting(*copy);
  return copy->IsInitialized() ? std::string() : copy->InitializationErrorString();
}

bool ProtobufSerilizer::Read(std::string_view bytes, Message& model, const FailureLog& log) {
  try {
    const google::protobuf::LogSilencer silenceComplaintsAboutInput;
    // Fails on truncated or malformed bytes. Zero bytes are valid and give a message with nothing
    // set.
    if (!model.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
      throw std::runtime_error("the bytes are no whole " + model.GetTypeName());
    }
    // A refusal here leaves the model already filled; DeSerialize then discards it.
    CheckWhatWasRead(model);
    return true;
  } catch (const std::exception& error) {
    if (log) log(std::string("反序列化失败: ") + error.what());
    return false;
  }
}
