#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

/// A growing buffer of bytes whose numbers are big-endian. Reading past the array's end throws; before it, what was
/// never written reads as zeros.
class ProtobufByteBuffer {
 public:
  /// The width of the length that precedes a text.
  enum class LengthType { BYTE, SHORT, INT };

  static ProtobufByteBuffer Allocate(size_t capacity);
  /// A buffer that holds `bytes` as already written.
  static ProtobufByteBuffer Allocate(std::string bytes);
  /// Reuses the array of a disposed buffer if there is one, whatever its size.
  static ProtobufByteBuffer GetFromPool(size_t capacity);
  /// Empties the buffer; one from the pool gives its array back.
  void Dispose();

  /// Any number, flag or UTF-16 unit, in its own width.
  template <class Number>
    requires std::is_arithmetic_v<Number>
  void Write(Number value) {
    auto bytes = std::bit_cast<std::array<char, sizeof(Number)>>(value);
    SwapIfLittleEndian(bytes);
    WriteBytes({bytes.data(), bytes.size()});
  }
  /// All that was written to `other`, unless it has all been read.
  void Write(const ProtobufByteBuffer& other);
  void WriteInt(int32_t value) { Write(value); }
  void WriteBytes(std::string_view bytes);
  void WriteValue(int value, LengthType type);
  /// Cuts the text to what its length can count.
  void WriteUTF8String(std::string_view text, LengthType type);

  template <class Number>
  Number Get(size_t index) const {
    std::array<char, sizeof(Number)> bytes;
    std::ranges::copy(Slice(index, bytes.size()), bytes.begin());
    SwapIfLittleEndian(bytes);
    if constexpr (std::same_as<Number, bool>) return bytes[0] != 0;
    return std::bit_cast<Number>(bytes);
  }
  template <class Number>
  Number Read() {
    const Number value = Get<Number>(readIndex);
    readIndex += sizeof(Number);
    return value;
  }
  int32_t ReadInt() { return Read<int32_t>(); }
  std::string ReadBytes(size_t count);
  int ReadValue(LengthType type);
  std::string ReadUTF8String(LengthType type) { return ReadBytes(ReadValue(type)); }

  /// The whole array, written or not.
  const std::string& GetBytes() const { return buf; }
  std::string ToArray() const { return buf.substr(0, writeIndex); }
  size_t GetCapacity() const { return buf.size(); }
  size_t ReadableBytes() const { return writeIndex - std::min(readIndex, writeIndex); }
  ProtobufByteBuffer Copy(size_t startIndex = 0) const { return Allocate(buf.substr(startIndex)); }

  void MarkReaderIndex() { markReadIndex = readIndex; }
  void MarkWriterIndex() { markWriteIndex = writeIndex; }
  void ResetReaderIndex() { readIndex = markReadIndex; }
  void ResetWriterIndex() { writeIndex = markWriteIndex; }
  /// Drops what has been read. A mark inside it moves to the start.
  void DiscardReadBytes();
  void Clear();

  size_t readIndex = 0, writeIndex = 0;

 private:
  static void SwapIfLittleEndian(auto& bytes) {
    if constexpr (std::endian::native == std::endian::little) std::ranges::reverse(bytes);
  }
  std::string_view Slice(size_t index, size_t count) const;

  std::string buf;
  size_t markReadIndex = 0, markWriteIndex = 0;
  bool isPool = false;
};
