/*
 * Puts a signature line before a script's source and, on opening, returns the source only if that
 * line verifies against the given key.
 */
#include "engine/script/signed_source.h"

#include "engine/io/crypto.h"

namespace SignedSource {
namespace {

constexpr std::string_view kLead = "-- signature: ";

}  // namespace

std::string Sign(std::string_view privateKey, std::string_view source) {
  return std::string(kLead) + Crypto::Hex(Crypto::Sign(privateKey, source)) + '\n' + std::string(source);
}

std::optional<std::string> Open(std::string_view publicKey, std::string_view signedSource) {
  const size_t lineEnd = signedSource.find('\n');
  if (!signedSource.starts_with(kLead) || lineEnd == signedSource.npos) return std::nullopt;
  const auto signature = Crypto::FromHex(signedSource.substr(kLead.size(), lineEnd - kLead.size()));
  // The signed bytes start right after the first newline, so the signature line itself is not part
  // of them.
  const std::string_view source = signedSource.substr(lineEnd + 1);
  if (!signature || !Crypto::Verify(publicKey, source, *signature)) return std::nullopt;
  return std::string(source);
}

}  // namespace SignedSource
