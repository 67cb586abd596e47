/*
 * Wraps OpenSSL so that bytes go in and out as strings, with smart pointers freeing its objects on
 * a throw too. A failed operation throws through `Check`, whereas malformed text in the two
 * decoders, an altered message in `Unseal` and a bad signature in `Verify` are answered with
 * nothing or false. `Seal` and `Unseal` share `RunGcm` and one layout: nonce, tag, ciphertext. No
 * function here keeps state of its own between calls.
 */
#include "engine/io/crypto.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <memory>
#include <stdexcept>

namespace Crypto {
namespace {

constexpr size_t kKeySize = 32, kNonceSize = 12, kTagSize = 16, kSignatureSize = 64;

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* In(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

void Check(bool succeeded) {
  if (!succeeded) throw std::runtime_error("a cryptographic operation failed");
}

std::string Digest(std::string_view bytes, const EVP_MD* kind) {
  std::string digest(EVP_MD_get_size(kind), 0);
  Check(EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, kind, nullptr) == 1);
  return digest;
}

/// Makes `tag` when sealing, and checks it when unsealing.
std::optional<std::string> RunGcm(bool seals, std::string_view key, std::string_view nonce, std::string_view input,
                                  std::string& tag) {
  const CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  std::string output(input.size(), 0);
  int count = 0;
  // OpenSSL reads 32 bytes from the key pointer without being told its length, hence the size
  // check first. A 12-byte nonce is GCM's default and needs no setting.
  Check(key.size() == kKeySize && EVP_CipherInit(context.get(), EVP_aes_256_gcm(), In(key), In(nonce), seals) == 1);
  Check(EVP_CipherUpdate(context.get(), Out(output), &count, In(input), static_cast<int>(input.size())) == 1);
  // The expected tag must be in place before the final step, which compares it; when sealing, the
  // tag exists only after that step.
  if (!seals) Check(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_SET_TAG, kTagSize, tag.data()) == 1);
  // When unsealing, `output` already holds decrypted bytes here, but a tag that does not match
  // means they must not be used, so they are dropped.
  if (EVP_CipherFinal(context.get(), Out(output) + count, &count) != 1) return std::nullopt;
  if (seals) Check(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_GET_TAG, kTagSize, tag.data()) == 1);
  return output;
}

Key PrivateKey(std::string_view bytes) {
  Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, In(bytes), bytes.size()), EVP_PKEY_free);
  // The key is null if `bytes` is not 32 long.
  Check(key != nullptr);
  return key;
}

}  // namespace

std::string Hex(std::string_view bytes) {
  std::string text;
  for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
  return text;
}

std::optional<std::string> FromHex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::string bytes(text.size() / 2, 0);
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char* pair = text.data() + 2 * i;
    // `from_chars` stops at the first character that is no hex digit: "1g" ends after one, so it
    // is refused.
    if (std::from_chars(pair, pair + 2, Out(bytes)[i], 16).ptr != pair + 2) return std::nullopt;
  }
  return bytes;
}

std::string Base64(std::string_view bytes) {
  // Each started group of three bytes takes four letters: 4 bytes give (4 + 2) / 3 * 4 = 8.
  // `EVP_EncodeBlock` also writes a closing zero, which lands on the string's own terminator.
  std::string text((bytes.size() + 2) / 3 * 4, 0);
  EVP_EncodeBlock(Out(text), In(bytes), static_cast<int>(bytes.size()));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  std::string letters(text);
  std::erase_if(letters, [](unsigned char letter) { return std::isspace(letter); });
  // Counts from the first '=' to the end. "QQ==" has 2; "Q=A=" has 3 and is refused, as is "QQ=A",
  // which does not end in '='.
  const size_t padding = letters.size() - std::min(letters.find('='), letters.size());
  if (letters.size() % 4 != 0 || padding > 2 || (padding > 0 && !letters.ends_with('='))) return std::nullopt;
  std::string bytes(letters.size() / 4 * 3, 0);
  if (EVP_DecodeBlock(Out(bytes), In(letters), static_cast<int>(letters.size())) != std::ssize(bytes))
    return std::nullopt;
  // The decoder turns padding into zero bytes: "QQ==" gives 3 bytes, of which 1 stays.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string Md5(std::string_view bytes) { return Digest(bytes, EVP_md5()); }
std::string Sha1(std::string_view bytes) { return Digest(bytes, EVP_sha1()); }
std::string Sha256(std::string_view bytes) { return Digest(bytes, EVP_sha256()); }

void Prepare() {
  Sha256("");
  // The shortest input that passes the length check in `Unseal`, so the cipher runs through to its
  // tag check; the result does not matter.
  Unseal(std::string(kKeySize, 0), std::string(kNonceSize + kTagSize, 0));
}

std::string RandomBytes(size_t count) {
  std::string bytes(count, 0);
  Check(RAND_bytes(Out(bytes), static_cast<int>(count)) == 1);
  return bytes;
}

std::string Seal(std::string_view key, std::string_view plain) {
  // A nonce must not repeat under the same key, or GCM no longer protects what it seals.
  const std::string nonce = RandomBytes(kNonceSize);
  std::string tag(kTagSize, 0);
  const std::string hidden = RunGcm(true, key, nonce, plain, tag).value();
  return nonce + tag + hidden;
}

std::optional<std::string> Unseal(std::string_view key, std::string_view sealed) {
  // Exactly 28 bytes is long enough: that is an empty text, sealed.
  if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  std::string tag(sealed.substr(kNonceSize, kTagSize));
  return RunGcm(false, key, sealed.substr(0, kNonceSize), sealed.substr(kNonceSize + kTagSize), tag);
}

std::string AesEcbEncrypt(std::string_view key, std::string_view plain) {
  // A 16-byte key gives "aes-128-ecb". Sizes other than 16, 24 and 32 name no cipher, and the null
  // then fails the `Check` below before it is used.
  const EVP_CIPHER* cipher = EVP_get_cipherbyname(fmt::format("aes-{}-ecb", key.size() * 8).c_str());
  const CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // Padding is added even to whole blocks, so there must be room to grow: 16 bytes become 32, and
  // 20 bytes become 16 in `body` and 16 in `tail`.
  std::string hidden(plain.size() + EVP_MAX_BLOCK_LENGTH, 0);
  int body = 0, tail = 0;
  Check(cipher && EVP_EncryptInit(context.get(), cipher, In(key), nullptr) == 1 &&
        EVP_EncryptUpdate(context.get(), Out(hidden), &body, In(plain), static_cast<int>(plain.size())) == 1 &&
        EVP_EncryptFinal(context.get(), Out(hidden) + body, &tail) == 1);
  return hidden.substr(0, body + tail);
}

std::string RsaEncrypt(std::string_view modulus, std::string_view plain) {
  using Context = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;
  std::string nativeModulus(modulus);
  // `modulus` comes with its highest byte first, but OpenSSL's parameter wants the machine's own
  // byte order.
  if (std::endian::native == std::endian::little) std::ranges::reverse(nativeModulus);
  unsigned exponent = RSA_F4;
  OSSL_PARAM parameters[] = {OSSL_PARAM_construct_BN("n", Out(nativeModulus), nativeModulus.size()),
                             OSSL_PARAM_construct_uint("e", &exponent), OSSL_PARAM_construct_end()};
  const Context maker(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
  EVP_PKEY* made = nullptr;
  Check(EVP_PKEY_fromdata_init(maker.get()) == 1 &&
        EVP_PKEY_fromdata(maker.get(), &made, EVP_PKEY_PUBLIC_KEY, parameters) == 1);
  const Key key(made, EVP_PKEY_free);

  const Context context(EVP_PKEY_CTX_new(key.get(), nullptr), EVP_PKEY_CTX_free);
  std::string hidden(modulus.size(), 0);
  size_t size = hidden.size();
  // With no padding set, the PKCS #1 v1.5 default holds and takes at least 11 bytes: a 256-byte
  // modulus leaves 245 for `plain`, and more throws.
  Check(EVP_PKEY_encrypt_init(context.get()) == 1 &&
        EVP_PKEY_encrypt(context.get(), Out(hidden), &size, In(plain), plain.size()) == 1);
  return hidden.substr(0, size);
}

std::string PublicKeyOf(std::string_view privateKey) {
  std::string publicKey(kKeySize, 0);
  size_t size = publicKey.size();
  Check(EVP_PKEY_get_raw_public_key(PrivateKey(privateKey).get(), Out(publicKey), &size) == 1);
  return publicKey;
}

std::string Sign(std::string_view privateKey, std::string_view message) {
  const DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  std::string signature(kSignatureSize, 0);
  size_t size = signature.size();
  // The temporary key goes at the end of this statement, but the context holds its own reference.
  // No digest is named, as Ed25519 does its own hashing, which is also why the message goes in
  // with one call.
  Check(EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, PrivateKey(privateKey).get()) == 1);
  Check(EVP_DigestSign(context.get(), Out(signature), &size, In(message), message.size()) == 1);
  return signature;
}

bool Verify(std::string_view publicKey, std::string_view message, std::string_view signature) {
  const Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, In(publicKey), publicKey.size()), EVP_PKEY_free);
  const DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // A public key of the wrong length leaves `key` null, which gives false here, where `Sign` would
  // throw.
  return key && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), In(signature), signature.size(), In(message), message.size()) == 1;
}

}  // namespace Crypto
