// Postal addresses: the user's own, and one for each prize.

#include "server/core/domain.h"

namespace server {
namespace {

constexpr size_t kMaxAddressBytes = 2048;

// The row is keyed by user, kind and record, so saving again for the same record overwrites the
// earlier address, while another record id adds a row.
void SaveAddress(Call& call, const RequestUserMailAddress_C2S& request) {
  // Only the name and the address are demanded; a request without phone or postal code stores
  // their defaults.
  Require(!request.name().empty() && !request.address().empty(), ERROR_PROTO_PARAM_NOT_ENOUGH);
  // Measured over the whole serialized message, so one bound covers all its texts together.
  Require(request.ByteSizeLong() <= kMaxAddressBytes);
  // The values go in by position and must keep the column order of the table below.
  call.db.Run("REPLACE INTO addresses VALUES (?, ?, ?, ?, ?, ?, ?)", call.user, request.addresstypeenum(),
              request.recordid(), request.name(), request.phone(), request.address(), request.postalcode());
}

RequestQueryUserAddress_S2C FindAddress(Call& call, const RequestQueryUserAddress_C2S& request) {
  RequestQueryUserAddress_S2C reply;
  // Empty until one is saved.
  reply.set_name("");
  reply.set_address("");
  const auto row = call.db.First("SELECT * FROM addresses WHERE user = ? AND kind = ? AND record = ?", call.user,
                                 request.addresstypeenum(), request.recordid());
  // Phone and postal code stay unset in this reply.
  if (!row) return reply;
  reply.set_name(row->Text("name"));
  reply.set_phone(row->Long("phone"));
  reply.set_address(row->Text("address"));
  reply.set_postalcode(row->Text("postalCode"));
  return reply;
}

const DomainEntry kAddresses("addresses", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE addresses (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      kind INTEGER NOT NULL,
      record INTEGER NOT NULL,
      name TEXT NOT NULL,
      phone INTEGER NOT NULL,
      address TEXT NOT NULL,
      postalCode TEXT NOT NULL,
      PRIMARY KEY (user, kind, record)))");
  domain.Handle(SaveAddress);
  domain.Handle(FindAddress);
});

}  // namespace
}  // namespace server
