/*
 * Checks that the reader and writer marks of a buffer rewind independently of each other.
 */
#include <gtest/gtest.h>

#include "net/protobuf_byte_buffer.h"

namespace {

TEST(ByteBufferTest, AMarkIsWhereAResetReturnsEachIndexTo) {
  auto buffer = ProtobufByteBuffer::Allocate(0);
  for (const int value : {1, 2, 3}) buffer.WriteInt(value);
  EXPECT_EQ(buffer.ReadInt(), 1);
  buffer.MarkReaderIndex();
  EXPECT_EQ(buffer.ReadInt(), 2);
  EXPECT_EQ(buffer.ReadInt(), 3);
  buffer.ResetReaderIndex();
  EXPECT_EQ(buffer.ReadInt(), 2);

  // The reset takes back only the 4: 3 stays readable, and 5 lands right behind it.
  buffer.MarkWriterIndex();
  buffer.WriteInt(4);
  EXPECT_EQ(buffer.ReadableBytes(), 8u);
  buffer.ResetWriterIndex();
  EXPECT_EQ(buffer.ReadableBytes(), 4u);
  buffer.WriteInt(5);
  buffer.ReadInt();
  EXPECT_EQ(buffer.ReadInt(), 5);
}

}  // namespace
