#pragma once

#include <optional>
#include <string>
#include <string_view>

/// A script with its publisher's Ed25519 signature, in hex, as a comment on its first line. Keys are raw bytes.
namespace SignedSource {

std::string Sign(std::string_view privateKey, std::string_view source);
/// The source; nothing if the signature is missing or is not that key's for exactly these bytes.
std::optional<std::string> Open(std::string_view publicKey, std::string_view signedSource);

}  // namespace SignedSource
