#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Hashes, ciphers and signatures. Bytes go in and out as strings; only `Hex` and `Base64` give text.
namespace Crypto {

/// Sets the library up as its first use would, reading its settings and loading what it hashes and ciphers with.
/// Any thread may call it, ahead of the first use on another.
void Prepare();

std::string Hex(std::string_view bytes);
std::optional<std::string> FromHex(std::string_view text);
std::string Base64(std::string_view bytes);
/// Nothing when the text, white space aside, is not Base64.
std::optional<std::string> FromBase64(std::string_view text);

std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
/// Fit for secrets.
std::string RandomBytes(size_t count);

/// AES-256-GCM under a 32-byte key, with a fresh nonce in front. `Unseal` gives nothing for what was altered.
std::string Seal(std::string_view key, std::string_view plain);
std::optional<std::string> Unseal(std::string_view key, std::string_view sealed);

// For peers that ask for them: AES in ECB mode with PKCS #7 padding, and RSA with exponent 65537 and PKCS #1 v1.5.
std::string AesEcbEncrypt(std::string_view key, std::string_view plain);
std::string RsaEncrypt(std::string_view modulus, std::string_view plain);

// Ed25519. A private key is any 32 random bytes.
std::string PublicKeyOf(std::string_view privateKey);
std::string Sign(std::string_view privateKey, std::string_view message);
bool Verify(std::string_view publicKey, std::string_view message, std::string_view signature);

}  // namespace Crypto
