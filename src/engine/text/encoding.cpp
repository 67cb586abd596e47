#include "engine/text/encoding.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

using namespace std::string_view_literals;

namespace {

struct Charset {
  Encoding encoding;
  const char* icuName;
  std::string_view mark;
};

// UTF-32 comes before UTF-16, whose little-endian mark is the beginning of its own.
constexpr Charset kCharsets[] = {
    {Encoding::Utf8, "UTF-8", "\xEF\xBB\xBF"},          {Encoding::Utf32Little, "UTF-32LE", "\xFF\xFE\0\0"sv},
    {Encoding::Utf32Big, "UTF-32BE", "\0\0\xFE\xFF"sv}, {Encoding::Utf16Little, "UTF-16LE", "\xFF\xFE"},
    {Encoding::Utf16Big, "UTF-16BE", "\xFE\xFF"},       {Encoding::Gb18030, "GB18030", "\x84\x31\x95\x33"},
};

constexpr size_t kLeastGrowth = 64;

/// The UTF-16 units that well-formed text of these bytes decodes to.
size_t UnitsOf(std::string_view bytes, Encoding encoding) {
  constexpr unsigned char kFourByteLead = 0xF0, kDoubleByteFirst = 0x81, kDoubleByteLast = 0xFE;
  constexpr unsigned char kFourByteSecondFirst = 0x30, kFourByteSecondLast = 0x39, kSupplementaryLead = 0x90;
  size_t units = 0;
  switch (encoding) {
    case Encoding::Utf8:
      // Every byte but a continuation starts a character, and one of four bytes is a surrogate pair.
      for (const char byte : bytes) {
        const auto unit = static_cast<unsigned char>(byte);
        units += !U8_IS_TRAIL(unit) + (unit >= kFourByteLead);
      }
      return units;
    case Encoding::Gb18030:
      for (size_t offset = 0; offset < bytes.size(); ++units) {
        const auto lead = static_cast<unsigned char>(bytes[offset]);
        const auto second = offset + 1 < bytes.size() ? static_cast<unsigned char>(bytes[offset + 1]) : 0;
        if (lead < kDoubleByteFirst || lead > kDoubleByteLast) {
          ++offset;
        } else if (second < kFourByteSecondFirst || second > kFourByteSecondLast) {
          offset += 2;
        } else {
          // Four bytes from 0x90 on are beyond the Basic Multilingual Plane.
          units += lead >= kSupplementaryLead;
          offset += 4;
        }
      }
      return units;
    case Encoding::Utf16Little:
    case Encoding::Utf16Big: return (bytes.size() + 1) / 2;
    case Encoding::Utf32Little:
    case Encoding::Utf32Big: return (bytes.size() + 3) / 4;
  }
  return bytes.size();
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  for (size_t offset = 0; offset < bytes.size();) {
    const size_t start = offset;
    UChar32 codePoint;
    U8_NEXT(bytes.data(), offset, bytes.size(), codePoint);
    if (codePoint < 0) return offset == bytes.size() && U8_IS_LEAD(bytes[start]);
  }
  return true;
}

namespace {

/// UTF-16 without a byte-order mark: neither UTF-8 nor GB18030 has a zero byte in text, while UTF-16 has one in every
/// line end, space and figure, nearly all on the same side of their pairs.
std::optional<Encoding> Utf16ByItsZeros(std::string_view bytes) {
  constexpr size_t kSampledBytes = 64 * 1024;
  constexpr size_t kFewestZeros = 2;
  const std::string_view sample = bytes.substr(0, std::min(bytes.size(), kSampledBytes) & ~size_t{1});
  size_t even = 0, odd = 0;
  for (size_t i = 0; i < sample.size(); ++i) {
    if (sample[i] == '\0') ++(i % 2 ? odd : even);
  }
  // A character beyond the first plane may have a zero on the other side; zeros on both alike are no text at all.
  constexpr size_t kDominance = 3;
  if (std::max(even, odd) < kFewestZeros || std::max(even, odd) < kDominance * std::min(even, odd)) return std::nullopt;
  return odd > even ? Encoding::Utf16Little : Encoding::Utf16Big;
}

}  // namespace

Encoding DetectEncoding(std::string_view bytes) {
  for (const Charset& charset : kCharsets) {
    if (bytes.starts_with(charset.mark)) return charset.encoding;
  }
  if (const auto wide = Utf16ByItsZeros(bytes)) return *wide;
  return IsUtf8(bytes) ? Encoding::Utf8 : Encoding::Gb18030;
}

std::u16string DecodeText(std::string_view bytes, Encoding encoding) {
  const Charset& charset = *std::ranges::find(kCharsets, encoding, &Charset::encoding);
  if (bytes.starts_with(charset.mark)) bytes.remove_prefix(charset.mark.size());

  // A book may be hundreds of megabytes, so the text gets the room that it needs and no more, and is not copied.
  std::u16string text(UnitsOf(bytes, encoding), u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const icu::LocalUConverterPointer converter(ucnv_open(charset.icuName, &status));
  const char* source = bytes.data();
  size_t written = 0;
  do {
    status = U_ZERO_ERROR;
    UChar* target = text.data() + written;
    ucnv_toUnicode(converter.getAlias(), &target, text.data() + text.size(), &source, bytes.data() + bytes.size(),
                   nullptr, true, &status);
    written = target - text.data();
    // Only ill-formed bytes, each read as U+FFFD, can make more than was counted.
    if (status == U_BUFFER_OVERFLOW_ERROR) text.resize(text.size() + text.size() / 4 + kLeastGrowth);
  } while (status == U_BUFFER_OVERFLOW_ERROR);
  if (U_FAILURE(status)) throw std::runtime_error(std::string(charset.icuName) + ": " + u_errorName(status));
  text.resize(written);
  return text;
}
