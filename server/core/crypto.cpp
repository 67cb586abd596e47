#include "server/core/crypto.h"

#include <fmt/ranges.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

namespace server {
namespace {

constexpr int kPasswordRounds = 100'000;
constexpr char kSaltEnd = ':';

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Buffer(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
std::string Hex(std::span<const unsigned char> bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }

template <class T>
T Random() {
  T value;
  if (RAND_bytes(reinterpret_cast<unsigned char*>(&value), sizeof value) != 1) {
    throw std::runtime_error("the system has no random numbers");
  }
  return value;
}

std::string Stretch(std::string_view password, std::string_view salt) {
  Digest digest;
  if (!PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt), static_cast<int>(salt.size()),
                         kPasswordRounds, EVP_sha256(), digest.size(), digest.data())) {
    throw std::runtime_error("the password could not be hashed");
  }
  return fmt::format("{}{}{}", salt, kSaltEnd, Hex(digest));
}

}  // namespace

std::string RandomSecret() { return Hex(Random<std::array<unsigned char, 16>>()); }

int RandomBelow(int limit) { return static_cast<int>(Random<uint64_t>() % limit); }

std::string Fingerprint(std::string_view secret) {
  Digest digest;
  SHA256(Bytes(secret), secret.size(), digest.data());
  return Hex(digest);
}

std::string HashPassword(std::string_view password) { return Stretch(password, RandomSecret()); }

namespace {

/// The last stretching done ahead on this thread, until it is used.
struct Stretched {
  std::string password, salt, result;
};
thread_local Stretched stretchedAhead;

std::string_view SaltOf(std::string_view hash) { return hash.substr(0, hash.find(kSaltEnd)); }

}  // namespace

void StretchAhead(std::string_view password, std::string_view hash) {
  stretchedAhead = {std::string(password), std::string(SaltOf(hash)), Stretch(password, SaltOf(hash))};
}

bool MatchesPassword(std::string_view password, std::string_view hash) {
  Stretched ahead = std::exchange(stretchedAhead, {});
  const bool isReady = !ahead.salt.empty() && ahead.salt == SaltOf(hash) && SameSecret(ahead.password, password);
  return SameSecret(isReady ? ahead.result : Stretch(password, SaltOf(hash)), hash);
}

bool SameSecret(std::string_view left, std::string_view right) {
  return left.size() == right.size() && CRYPTO_memcmp(left.data(), right.data(), left.size()) == 0;
}

std::string ToBase64(std::string_view bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(Buffer(text), Bytes(bytes), static_cast<int>(bytes.size()));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::string bytes(text.size(), '\0');
  const int length = EVP_DecodeBlock(Buffer(bytes), Bytes(text), static_cast<int>(text.size()));
  // The library counts the padding as zero bytes.
  const int padding = text.ends_with("==") ? 2 : text.ends_with('=');
  if (length < padding) return std::nullopt;
  bytes.resize(length - padding);
  return bytes;
}

}  // namespace server
