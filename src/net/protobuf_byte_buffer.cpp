/*
 * Keeps numbers and texts in one growing array, with separate positions for writing and reading.
 * Writes append at writeIndex; reads pass through Slice, which checks them against the array's
 * size, and then move readIndex on. A text follows its length, so writer and reader must use the
 * same LengthType. Pooled buffers share a locked list of arrays.
 */
#include "net/protobuf_byte_buffer.h"

#include <limits>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/base/service.h"

namespace {

constexpr size_t kPoolMaxCount = 200;

struct BufferPool {
  std::mutex mutex;
  std::vector<std::string> arrays;
};

/// The smallest of 2, 8, 16, 32, … that is not below `length`.
size_t FixLength(size_t length) { return length <= 2 ? 2 : std::max<size_t>(8, std::bit_ceil(length)); }

// The limits match what ReadValue reads back: a byte is unsigned, up to 255, but a short is
// signed, up to 32767.
size_t LongestText(ProtobufByteBuffer::LengthType type) {
  using enum ProtobufByteBuffer::LengthType;
  if (type == BYTE) return std::numeric_limits<uint8_t>::max();
  return type == SHORT ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int32_t>::max();
}

}  // namespace

ProtobufByteBuffer ProtobufByteBuffer::Allocate(size_t capacity) {
  ProtobufByteBuffer buffer;
  buffer.buf.resize(capacity);
  return buffer;
}

ProtobufByteBuffer ProtobufByteBuffer::Allocate(std::string bytes) {
  ProtobufByteBuffer buffer;
  buffer.buf = std::move(bytes);
  buffer.writeIndex = buffer.buf.size();
  return buffer;
}

ProtobufByteBuffer ProtobufByteBuffer::GetFromPool(size_t capacity) {
  ProtobufByteBuffer buffer;
  buffer.isPool = true;
  auto& pool = Service<BufferPool>();
  const std::scoped_lock lock(pool.mutex);
  if (pool.arrays.empty()) {
    buffer.buf.resize(capacity);
  } else {
    buffer.buf = std::move(pool.arrays.back());
    pool.arrays.pop_back();
  }
  return buffer;
}

void ProtobufByteBuffer::Dispose() {
  if (isPool) {
    auto& pool = Service<BufferPool>();
    const std::scoped_lock lock(pool.mutex);
    // With 200 arrays waiting, this one is not kept. The reset below also clears isPool, so a
    // second Dispose gives nothing back.
    if (pool.arrays.size() < kPoolMaxCount) pool.arrays.push_back(std::move(buf));
  }
  *this = {};
}

void ProtobufByteBuffer::Write(const ProtobufByteBuffer& other) {
  if (other.ReadableBytes() > 0) WriteBytes(other.ToArray());
}

void ProtobufByteBuffer::WriteBytes(std::string_view bytes) {
  const size_t needed = writeIndex + bytes.size();
  if (needed > buf.size()) {
    // A full array of 10 bytes grows to 32 for one more byte, but to 256 when 100 are needed.
    const size_t doubled = 2 * FixLength(buf.size());
    buf.resize(doubled >= needed ? doubled : 2 * FixLength(needed));
  }
  buf.replace(writeIndex, bytes.size(), bytes);
  writeIndex = needed;
}

void ProtobufByteBuffer::WriteValue(int value, LengthType type) {
  switch (type) {
    case LengthType::BYTE: return Write(static_cast<uint8_t>(value));
    case LengthType::SHORT: return Write(static_cast<int16_t>(value));
    case LengthType::INT: return WriteInt(value);
  }
}

void ProtobufByteBuffer::WriteUTF8String(std::string_view text, LengthType type) {
  text = text.substr(0, LongestText(type));
  WriteValue(static_cast<int>(text.size()), type);
  WriteBytes(text);
}

std::string ProtobufByteBuffer::ReadBytes(size_t count) {
  // Slice throws before readIndex moves. A negative length from ReadValue turns into a huge count
  // here and throws too.
  std::string bytes(Slice(readIndex, count));
  readIndex += count;
  return bytes;
}

int ProtobufByteBuffer::ReadValue(LengthType type) {
  if (type == LengthType::BYTE) return Read<uint8_t>();
  return type == LengthType::SHORT ? Read<int16_t>() : ReadInt();
}

void ProtobufByteBuffer::DiscardReadBytes() {
  // Copied first, since the loop changes readIndex itself. With readIndex 4, writeIndex 10 and a
  // read mark at 2, they become 0, 6 and 0.
  const size_t dropped = readIndex;
  buf.erase(0, dropped);
  for (size_t* index : {&readIndex, &writeIndex, &markReadIndex, &markWriteIndex}) *index -= std::min(*index, dropped);
}

void ProtobufByteBuffer::Clear() {
  std::ranges::fill(buf, '\0');
  readIndex = writeIndex = markReadIndex = markWriteIndex = 0;
}

std::string_view ProtobufByteBuffer::Slice(size_t index, size_t count) const {
  // Comparing with the difference avoids the overflow that index + count could have.
  if (index > buf.size() || count > buf.size() - index) throw std::out_of_range("read past the end of a byte buffer");
  return std::string_view(buf).substr(index, count);
}
