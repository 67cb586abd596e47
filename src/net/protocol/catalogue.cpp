/*
 * Finds the id and the envelope field of a message body by reflection, so that a new body normally
 * needs no code here. Wrap picks the field by the body's type, and IdOf finds the id through a
 * table keyed by the reduced names.
 */
#include "net/protocol/catalogue.h"

#include <cctype>
#include <stdexcept>
#include <unordered_map>

namespace protocol {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::Message;

/// An id and its body's class are spelled alike but for case and underscores.
std::string Letters(std::string_view name) {
  // REQUEST_SERVER_TIME_S2C becomes "requestservertimes2c".
  std::string letters;
  for (const unsigned char letter : name) {
    if (letter != '_') letters += static_cast<char>(std::tolower(letter));
  }
  return letters;
}

// The two ids entered first are spelled differently from their bodies, so their names would not
// meet. The emplace below never replaces an entry.
std::unordered_map<std::string, ProtoId> IdsByLetters() {
  std::unordered_map<std::string, ProtoId> ids = {
      {Letters("RequestUserActivationGiftPack_C2S"), REQUEST_USER_ACTIVATION_GIFT_PACT_C2S},
      {Letters("RequestUserReceiveVsrtExamCert_C2S"), REQUEST_USER_RECEIVE_VSRT_EXAM_CERT},
  };
  const auto& listed = *ProtoId_descriptor();
  for (int i = 0; i < listed.value_count(); ++i) {
    ids.emplace(Letters(listed.value(i)->name()), static_cast<ProtoId>(listed.value(i)->number()));
  }
  return ids;
}

ProtoId IdOf(const Descriptor& body) {
  static const auto kIds = IdsByLetters();
  // Throws std::out_of_range for a body whose letters match no id.
  return kIds.at(Letters(body.name()));
}

template <class Envelope>
Envelope Wrap(const Message& body) {
  const Descriptor& fields = *Envelope::descriptor();
  for (int i = 0; i < fields.field_count(); ++i) {
    // The message type is null for a plain field, so those are passed over as well.
    if (fields.field(i)->message_type() != body.GetDescriptor()) continue;
    Envelope envelope;
    envelope.set_protoid(IdOf(*body.GetDescriptor()));
    Envelope::GetReflection()->MutableMessage(&envelope, fields.field(i))->CopyFrom(body);
    return envelope;
  }
  throw std::invalid_argument(body.GetTypeName() + " is no body of " + fields.name());
}

}  // namespace

Msg_C2S RequestOf(ProtoId id) {
  Msg_C2S request;
  request.set_protoid(id);
  return request;
}

Msg_C2S RequestOf(const Message& body) { return Wrap<Msg_C2S>(body); }

Msg_S2C ReplyOf(const Message& body) { return Wrap<Msg_S2C>(body); }

std::optional<ProtoId> ReplyIdOf(ProtoId request) {
  constexpr std::string_view kRequestSuffix = "_C2S";
  const std::string& name = ProtoId_Name(request);
  ProtoId reply;
  // An id without the suffix, such as REQUEST_USER_RECEIVE_VSRT_EXAM_CERT, has no reply of its
  // own.
  if (!name.ends_with(kRequestSuffix)) return std::nullopt;
  if (!ProtoId_Parse(name.substr(0, name.size() - kRequestSuffix.size()) + "_S2C", &reply)) return std::nullopt;
  return reply;
}

std::string ErrorName(ErrorCode code) { return code == TRANSPORT_FAILURE ? "0" : ErrorCode_Name(code); }

}  // namespace protocol
