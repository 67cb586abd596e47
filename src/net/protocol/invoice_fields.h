#pragma once

#include <cstddef>
#include <string_view>

/// The longest text of each field of an invoice request, in characters: the form takes no more, and the server refuses
/// more.
namespace InvoiceFields {

inline constexpr size_t kName = 40;
inline constexpr size_t kTaxNumber = 40;
inline constexpr size_t kMailAddress = 80;
inline constexpr size_t kEmail = 80;
inline constexpr size_t kNote = 80;
inline constexpr size_t kPhone = 11;
inline constexpr size_t kFirmAddress = 50;
inline constexpr size_t kBankName = 50;
inline constexpr size_t kBankAccount = 40;
inline constexpr size_t kRemark = 80;

/// The characters of a UTF-8 text: each byte but those that continue a character.
constexpr size_t Characters(std::string_view text) {
  size_t count = 0;
  for (const char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
  return count;
}

}  // namespace InvoiceFields
