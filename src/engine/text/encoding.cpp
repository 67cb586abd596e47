#include "engine/text/encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucsdet.h>
#include <unicode/utf8.h>
#include <unicode/uvernum.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/platform/shared_library.h"

using namespace std::string_view_literals;

namespace {

struct Charset {
  Encoding encoding;
  const char* icuName;
  std::string_view mark;
};

// UTF-32 comes before UTF-16, whose little-endian mark is the beginning of its own.
constexpr Charset kCharsets[] = {
    {Encoding::Utf8, "UTF-8", "\xEF\xBB\xBF"},
    {Encoding::Utf32Little, "UTF-32LE", "\xFF\xFE\0\0"sv},
    {Encoding::Utf32Big, "UTF-32BE", "\0\0\xFE\xFF"sv},
    {Encoding::Utf16Little, "UTF-16LE", "\xFF\xFE"},
    {Encoding::Utf16Big, "UTF-16BE", "\xFE\xFF"},
    {Encoding::Gb18030, "GB18030", "\x84\x31\x95\x33"},
    {Encoding::Big5, "Big5-HKSCS", ""},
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
    case Encoding::Big5:
      // Two bytes from a lead on, each pair a unit or, for a few of Hong Kong's, two.
      for (size_t offset = 0; offset < bytes.size(); ++units)
        offset += static_cast<unsigned char>(bytes[offset]) >= kDoubleByteFirst ? 2 : 1;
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

namespace {

/// ICU keeps its charset detector in a library that no screen needs to start: it is loaded when the first text that is
/// not UTF-8 is read.
class DetectorLibrary {
  SharedLibrary library{"libicui18n.so." U_ICU_VERSION_SHORT};

 public:
  VELORIN_LIBRARY_FUNCTION(library, ucsdet_open);
  VELORIN_LIBRARY_FUNCTION(library, ucsdet_close);
  VELORIN_LIBRARY_FUNCTION(library, ucsdet_setText);
  VELORIN_LIBRARY_FUNCTION(library, ucsdet_detectAll);
  VELORIN_LIBRARY_FUNCTION(library, ucsdet_getName);
  VELORIN_LIBRARY_FUNCTION(library, ucsdet_getConfidence);
};

}  // namespace

Encoding DetectEncoding(std::string_view bytes) {
  for (const Charset& charset : kCharsets) {
    if (!charset.mark.empty() && bytes.starts_with(charset.mark)) return charset.encoding;
  }
  if (const auto wide = Utf16ByItsZeros(bytes)) return *wide;
  return IsUtf8(bytes) ? Encoding::Utf8 : DetectChineseEncoding(bytes);
}

namespace {

/// A title or a line gives the detector too little to weigh. Its pairs of bytes tell it as well: Big5 never writes a
/// lead byte up to 0xA0 nor a trail from 0x80 to 0xA0, nor a four-byte character, as GB18030 does for traditional
/// characters; and where Big5 writes its commonest characters, with leads from 0xA4 to 0xAF, GB18030 writes kana,
/// Greek, Cyrillic and no Chinese. Nothing where the pairs tell neither.
std::optional<Encoding> ChineseEncodingByItsPairs(std::string_view bytes) {
  size_t pairs = 0, onlyGb = 0, likeBig5 = 0;
  for (size_t i = 0; i + 1 < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]), trail = static_cast<unsigned char>(bytes[i + 1]);
    if (lead < 0x81 || lead == 0xFF) {
      ++i;
      continue;
    }
    if (trail >= 0x30 && trail <= 0x39) {
      ++onlyGb;
      i += 4;
      continue;
    }
    ++pairs;
    if (lead <= 0xA0 || (trail >= 0x80 && trail <= 0xA0)) {
      ++onlyGb;
    } else if (lead >= 0xA4 && lead <= 0xAF) {
      ++likeBig5;
    }
    i += 2;
  }
  if (pairs == 0) return std::nullopt;
  if (likeBig5 >= 4 * onlyGb && likeBig5 * 10 >= pairs) return Encoding::Big5;
  if (onlyGb >= likeBig5 || likeBig5 * 50 <= pairs) return Encoding::Gb18030;
  return std::nullopt;
}

}  // namespace

/// The pairs of bytes tell it where they can; else the detector weighs how common the characters are that each
/// encoding reads, as a share of those it reads.
Encoding DetectChineseEncoding(std::string_view bytes) {
  constexpr size_t kSampledBytes = 64 * 1024;
  if (const auto byPairs = ChineseEncodingByItsPairs(bytes.substr(0, kSampledBytes))) return *byPairs;
  const DetectorLibrary& icu = LoadedOnce<DetectorLibrary>();
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UCharsetDetector, void (*)(UCharsetDetector*)> detector(icu.ucsdet_open(&status),
                                                                                icu.ucsdet_close);
  const std::string_view sample = bytes.substr(0, kSampledBytes);
  icu.ucsdet_setText(detector.get(), sample.data(), static_cast<int32_t>(sample.size()), &status);
  int32_t count = 0;
  const UCharsetMatch** matches = icu.ucsdet_detectAll(detector.get(), &count, &status);
  if (U_FAILURE(status)) return Encoding::Gb18030;
  int32_t big5 = 0, gb18030 = 0;
  for (int32_t i = 0; i < count; ++i) {
    const std::string_view name = icu.ucsdet_getName(matches[i], &status);
    const int32_t confidence = icu.ucsdet_getConfidence(matches[i], &status);
    if (name == "Big5") big5 = std::max(big5, confidence);
    if (name == "GB18030") gb18030 = std::max(gb18030, confidence);
  }
  return big5 > gb18030 ? Encoding::Big5 : Encoding::Gb18030;
}

std::optional<Encoding> DeclaredChineseEncoding(std::string_view bytes) {
  constexpr size_t kSearchedBytes = 1024;
  std::string start(bytes.substr(0, kSearchedBytes));
  std::ranges::transform(start, start.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  constexpr std::pair<std::string_view, Encoding> kNames[] = {
      {"gb2312", Encoding::Gb18030},  {"gbk", Encoding::Gb18030},     {"x-gbk", Encoding::Gb18030},
      {"gb18030", Encoding::Gb18030}, {"cp936", Encoding::Gb18030},   {"euc-cn", Encoding::Gb18030},
      {"big5", Encoding::Big5},       {"big5-hkscs", Encoding::Big5}, {"cp950", Encoding::Big5},
      {"x-x-big5", Encoding::Big5}};
  for (const std::string_view key : {"encoding"sv, "charset"sv}) {
    for (size_t at = start.find(key); at != std::string::npos; at = start.find(key, at + 1)) {
      size_t i = at + key.size();
      while (i < start.size() && (start[i] == ' ' || start[i] == '=')) ++i;
      if (i < start.size() && (start[i] == '"' || start[i] == '\'')) ++i;
      size_t end = i;
      while (end < start.size() &&
             (std::isalnum(static_cast<unsigned char>(start[end])) || start[end] == '-' || start[end] == '_'))
        ++end;
      const std::string_view name = std::string_view(start).substr(i, end - i);
      for (const auto& [known, encoding] : kNames) {
        if (name == known) return encoding;
      }
    }
  }
  return std::nullopt;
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

namespace {

/// What is read of a file at once. The book's text is all that a reading holds beside a piece.
constexpr size_t kPieceBytes = 256 << 10;

/// A file read a piece at a time, each piece from wherever the last whole character of the one before ended.
class FilePieces {
 public:
  explicit FilePieces(const std::filesystem::path& path) : file(path, std::ios::binary), piece(kPieceBytes, '\0') {
    if (!file) throw std::runtime_error(path.string() + ": cannot be read");
    bytes = std::filesystem::file_size(path);
  }

  size_t Bytes() const { return bytes; }
  std::string_view At(size_t offset) {
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    return {piece.data(), static_cast<size_t>(file.gcount())};
  }
  /// Whether the piece read at `offset` ends the file, even if it fills a piece.
  bool IsLast(size_t offset, std::string_view read) const {
    return offset + read.size() >= bytes || read.size() < piece.size();
  }

 private:
  std::ifstream file;
  std::string piece;
  size_t bytes = 0;
};

/// The bytes of whole UTF-8 characters at the piece's front; the whole piece if it is the file's last.
size_t WholeUtf8(std::string_view bytes, bool isLast) {
  if (isLast) return bytes.size();
  size_t lead = bytes.size();
  while (lead > 0 && bytes.size() - lead < U8_MAX_LENGTH && U8_IS_TRAIL(bytes[lead - 1])) --lead;
  if (lead == 0) return bytes.size();
  --lead;
  const auto unit = static_cast<unsigned char>(bytes[lead]);
  const size_t length = unit < 0xC0 ? 1 : unit < 0xE0 ? 2 : unit < 0xF0 ? 3 : 4;
  return lead + length <= bytes.size() ? bytes.size() : lead;
}

}  // namespace

void DecodeFile(const std::filesystem::path& path, std::u16string& text,
                const std::function<void(const std::u16string& text, double share)>& onPiece) {
  FilePieces pieces(path);
  const size_t fileBytes = pieces.Bytes();
  std::optional<Encoding> encoding;
  size_t start = 0;
  const std::string_view head = pieces.At(0);
  for (const Charset& charset : kCharsets) {
    if (encoding || charset.mark.empty() || !head.starts_with(charset.mark)) continue;
    encoding = charset.encoding;
    start = charset.mark.size();
  }
  if (!encoding) encoding = Utf16ByItsZeros(head);
  if (!encoding) {
    encoding = Encoding::Utf8;
    for (size_t offset = 0; offset < fileBytes;) {
      const std::string_view read = pieces.At(offset);
      const size_t whole = WholeUtf8(read, pieces.IsLast(offset, read));
      if (read.empty() || !IsUtf8(read.substr(0, whole))) {
        encoding = DetectChineseEncoding(read);
        break;
      }
      offset += whole;
    }
  }
  const Charset& charset = *std::ranges::find(kCharsets, *encoding, &Charset::encoding);

  // A character is never fewer bytes than units, so the room that the text may need is taken at once. What it does not
  // fill is never written, and takes no memory: each piece is decoded beside it, and only its units are appended. The
  // text never moves, and can be read while it grows.
  text.clear();
  text.reserve(fileBytes - start + kLeastGrowth);
  std::u16string decoded(kPieceBytes, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  const icu::LocalUConverterPointer converter(ucnv_open(charset.icuName, &status));
  for (size_t offset = start;;) {
    const std::string_view read = pieces.At(offset);
    const bool isLast = pieces.IsLast(offset, read);
    const char* source = read.data();
    do {
      status = U_ZERO_ERROR;
      UChar* target = decoded.data();
      ucnv_toUnicode(converter.getAlias(), &target, decoded.data() + decoded.size(), &source, read.data() + read.size(),
                     nullptr, isLast, &status);
      text.append(decoded.data(), target - decoded.data());
    } while (status == U_BUFFER_OVERFLOW_ERROR);
    if (U_FAILURE(status)) throw std::runtime_error(std::string(charset.icuName) + ": " + u_errorName(status));
    offset += read.size();
    if (onPiece) onPiece(text, fileBytes == start ? 1 : static_cast<double>(offset - start) / (fileBytes - start));
    if (isLast) break;
  }
}

std::u16string DecodeFile(const std::filesystem::path& path) {
  std::u16string text;
  DecodeFile(path, text, {});
  return text;
}

PieceDecoder::PieceDecoder(std::optional<Encoding> encoding) : encoding(encoding), converter(nullptr, ucnv_close) {}

PieceDecoder::~PieceDecoder() = default;

bool PieceDecoder::Decode(std::string_view piece, bool isLast, std::u16string& text) {
  if (!encoding) {
    for (const Charset& charset : kCharsets) {
      if (!encoding && !charset.mark.empty() && piece.starts_with(charset.mark)) encoding = charset.encoding;
    }
    if (!encoding) encoding = Utf16ByItsZeros(piece);
    isGuessed = !encoding;
    if (isGuessed) declared = DeclaredChineseEncoding(piece);
    if (!encoding) encoding = Encoding::Utf8;
  }
  const Charset& charset = *std::ranges::find(kCharsets, *encoding, &Charset::encoding);
  if (!converter) {
    if (piece.starts_with(charset.mark)) piece.remove_prefix(charset.mark.size());
    UErrorCode status = U_ZERO_ERROR;
    converter.reset(ucnv_open(charset.icuName, &status));
    if (U_FAILURE(status)) throw std::runtime_error(std::string(charset.icuName) + ": " + u_errorName(status));
  }
  if (isGuessed) {
    cut += piece;
    const size_t whole = WholeUtf8(cut, isLast);
    if (!IsUtf8(std::string_view(cut).substr(0, whole))) {
      encoding = declared ? *declared : DetectChineseEncoding(cut);
      return false;
    }
    cut.erase(0, whole);
  }

  const char* source = piece.data();
  size_t written = text.size();
  UErrorCode status = U_ZERO_ERROR;
  // A byte makes at most one unit, but for what the last piece left unfinished.
  text.resize(written + piece.size() + U8_MAX_LENGTH);
  do {
    status = U_ZERO_ERROR;
    UChar* target = text.data() + written;
    ucnv_toUnicode(converter.get(), &target, text.data() + text.size(), &source, piece.data() + piece.size(), nullptr,
                   isLast, &status);
    written = target - text.data();
    if (status == U_BUFFER_OVERFLOW_ERROR) text.resize(text.size() + piece.size() / 4 + kLeastGrowth);
  } while (status == U_BUFFER_OVERFLOW_ERROR);
  text.resize(written);
  if (U_FAILURE(status)) throw std::runtime_error(std::string(charset.icuName) + ": " + u_errorName(status));
  return true;
}
