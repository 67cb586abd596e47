/*
 * Gathers the domains that constants register before main() and builds a fresh `Domain` from each
 * on request. While a domain describes itself, its typed handlers arrive here as functions on
 * plain messages, and each is tied to the envelope field that carries its body.
 */
#include "server/core/domain.h"

namespace server {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

/// Filled before main() begins, and only read afterwards.
std::multimap<std::string, void (*)(Domain&)>& Entries() {
  // Made at first use, so entries in other source files can register in whatever order their
  // constants are initialized.
  static std::multimap<std::string, void (*)(Domain&)> entries;
  return entries;
}

const FieldDescriptor* BodyFieldOf(const Msg_C2S& envelope) {
  std::vector<const FieldDescriptor*> present;
  Msg_C2S::GetReflection()->ListFields(envelope, &present);
  // Fields are listed by ascending number, so this takes the highest one set: the body must be
  // numbered above `protoid`.
  return present.back();
}

}  // namespace

void Domain::AddHandler(const Message& body, const Message& reply, Access access, WithoutRoom withoutRoom,
                        std::function<ReplyBody(Call&, const Message&)> answer) {
  const Msg_C2S example = RequestOf(body);
  // A kind without a reply of its own counts as answered by `COMMON_RESULT_S2C`, which a void
  // handler's `CommonResult_S2C` matches.
  if (ReplyIdOf(example.protoid()).value_or(COMMON_RESULT_S2C) != ReplyOf(reply).protoid()) {
    throw std::logic_error(fmt::format("{} is not the answer to {}", reply.GetTypeName(), body.GetTypeName()));
  }
  handlers.push_back({example.protoid(), access, withoutRoom,
                      [answer = std::move(answer), field = BodyFieldOf(example)](Call& call, const Msg_C2S& request) {
                        return answer(call, Msg_C2S::GetReflection()->GetMessage(request, field));
                      }});
}

void Domain::AddAhead(const Message& body, std::function<void(const Peek&, const Message&)> ahead) {
  const Msg_C2S example = RequestOf(body);
  // `Handle` must come before `Ahead` for the same body; a second `Ahead` replaces the first.
  const auto handler = std::ranges::find(handlers, example.protoid(), &Handler::id);
  if (handler == handlers.end()) throw std::logic_error(body.GetTypeName() + " is done ahead of no handler");
  handler->ahead = [ahead = std::move(ahead), field = BodyFieldOf(example)](const Peek& peek, const Msg_C2S& request) {
    ahead(peek, Msg_C2S::GetReflection()->GetMessage(request, field));
  };
}

DomainEntry::DomainEntry(const char* name, void (*describe)(Domain&)) { Entries().emplace(name, describe); }

std::vector<Domain> AllDomains() {
  std::vector<Domain> domains;
  for (const auto& [name, describe] : Entries()) {
    // The multimap keeps both duplicates, so the clash throws here, not during static
    // initialization, where it would end the process.
    if (Entries().count(name) > 1) throw std::logic_error("two domains are named " + name);
    domains.emplace_back().name = name;
    describe(domains.back());
  }
  return domains;
}

}  // namespace server
