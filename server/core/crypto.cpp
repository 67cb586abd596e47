#include "server/core/crypto.h"

#include <fmt/ranges.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <stdexcept>

namespace server {
namespace {

constexpr int kPasswordRounds = 100'000;
constexpr char kSaltEnd = ':';

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* Buffer(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }
std::string Hex(std::span<const unsigned char> bytes) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  // Written in place: every request's token is fingerprinted, the writer's included.
  std::string text(2 * bytes.size(), '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    text[2 * i] = kDigits[bytes[i] >> 4];
    text[2 * i + 1] = kDigits[bytes[i] & 0xf];
  }
  return text;
}

/// Fetched once: a digest that is named at each call is looked up among the library's providers, under their lock,
/// and every request fingerprints its token.
const EVP_MD* Sha256() {
  static const EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  if (!sha256) throw std::runtime_error("the system has no SHA-256");
  return sha256;
}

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
  if (EVP_Digest(secret.data(), secret.size(), digest.data(), nullptr, Sha256(), nullptr) != 1)
    throw std::runtime_error("the token could not be fingerprinted");
  return Hex(digest);
}

std::string HashPassword(std::string_view password) { return Stretch(password, RandomSecret()); }

namespace {

/// A stretching done ahead, until it is used.
struct Stretched {
  std::string password, salt, result;
};

/// The stretchings done ahead for the checks to come, the latest last; a request checks on the writer's thread what
/// it stretched on its own.
class StretchedAhead {
 public:
  void Keep(Stretched stretched) {
    const std::lock_guard lock(mutex);
    if (kept.size() == kMostKept) kept.pop_front();
    kept.push_back(std::move(stretched));
  }

  std::optional<std::string> Take(std::string_view password, std::string_view salt) {
    const std::lock_guard lock(mutex);
    const auto found = std::ranges::find_if(kept, [&](const Stretched& stretched) {
      return stretched.salt == salt && SameSecret(stretched.password, password);
    });
    if (found == kept.end()) return std::nullopt;
    std::string result = std::move(found->result);
    kept.erase(found);
    return result;
  }

 private:
  /// As many as sign in at once.
  static constexpr size_t kMostKept = 256;
  std::mutex mutex;
  std::deque<Stretched> kept;
};

StretchedAhead stretchedAhead;

std::string_view SaltOf(std::string_view hash) { return hash.substr(0, hash.find(kSaltEnd)); }

}  // namespace

void StretchAhead(std::string_view password, std::string_view hash) {
  stretchedAhead.Keep({std::string(password), std::string(SaltOf(hash)), Stretch(password, SaltOf(hash))});
}

bool MatchesPassword(std::string_view password, std::string_view hash) {
  const auto ahead = stretchedAhead.Take(password, SaltOf(hash));
  return SameSecret(ahead ? *ahead : Stretch(password, SaltOf(hash)), hash);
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
