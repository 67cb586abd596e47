/*
 * Pins down the bytes that ProtobufSerilizer writes and accepts, then checks that message ids and
 * body types match up. In the expected strings a tag is the field number times 8 plus the wire
 * type.
 */
#include "net/protocol/protocol.h"

#include <gmock/gmock.h>

using namespace protocol;
using namespace std::string_literals;

namespace {

std::string Bytes(const google::protobuf::Message& message) { return ProtobufSerilizer::Serialize(message).value(); }

TEST(ProtobufSerilizerTest, WritesRequiredNumbersEvenIfNeverSet) {
  RequestGameDetail_C2S detail;
  detail.set_gameid(3);
  // Field 1 is 3, and fields 2 and 3 are written as 0 although unset. The `s` suffix keeps the
  // zero bytes, at which a plain literal would end.
  EXPECT_EQ(Bytes(detail), "\x08\x03\x10\0\x18\0"s);

  RequestReaderList_S2C list;
  list.add_readerlistgenre()->add_readernature();
  EXPECT_EQ(Bytes(list), "\x0a\x06\x0a\x04\x08\0\x10\0"s);
}

TEST(ProtobufSerilizerTest, LeavesOutOptionalFieldsAtTheirDefault) {
  SimpleUserInfo user;
  user.set_nickname("");
  user.set_birthday(0);
  user.set_sex(SEX_DEFAULT);
  user.set_guideprofession(STUDENT);
  EXPECT_EQ(Bytes(user), "");

  // SEX_MALE is 0 but not this field's default, so the zero has to be written: 0x28 is field 5 as
  // a varint.
  user.set_sex(SEX_MALE);
  EXPECT_EQ(Bytes(user), "\x28\0"s);
}

TEST(ProtobufSerilizerTest, ReadsWithoutRequiredFieldsAndKeepsUndeclaredOnes) {
  // The result in field 2 lacks its error code, which must read as ERROR_NORMAL. The last three
  // bytes are field 1000 with the value 7, and must survive being written again.
  const std::string bytes = "\x08\x92\x4e\x12\x02\x10\0\xc0\x3e\x07"s;
  const auto reply = ProtobufSerilizer::DeSerialize<Msg_S2C>(bytes);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->commonresult().errorcode(), ERROR_NORMAL);
  EXPECT_EQ(Bytes(*reply), bytes);
  EXPECT_TRUE(ProtobufSerilizer::DeSerialize<RequestLogin_S2C>(""));
}

TEST(ProtobufSerilizerTest, RefusesWhatDoesNotFit) {
  // The wrong wire type gives field 2 as a number where a message belongs; the truncated one
  // promises five bytes and has one.
  const std::pair<const char*, std::string> cases[] = {
      {"unlisted id", "\x08\x05"},
      {"unlisted nested value", "\x12\x02\x18\x05"},
      {"the local error code", "\x12\x02\x18\0"s},
      {"wrong wire type", "\x10\x01"},
      {"truncated", "\x12\x05\x10"},
  };
  for (const auto& [name, bytes] : cases) {
    std::string logged;
    EXPECT_FALSE(ProtobufSerilizer::DeSerialize<Msg_S2C>(bytes, [&](const auto& line) { logged = line; })) << name;
    EXPECT_THAT(logged, testing::StartsWith("反序列化失败: ")) << name;
  }
}

TEST(CatalogueTest, EveryBodyHasAnIdOfItsOwn) {
  std::set<ProtoId> ids;
  for (const auto* envelope : {Msg_C2S::descriptor(), Msg_S2C::descriptor()}) {
    for (int i = 0; i < envelope->field_count(); ++i) {
      const auto* type = envelope->field(i)->message_type();
      if (!type) continue;
      const auto& body = *google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
      const ProtoId id = envelope == Msg_C2S::descriptor() ? RequestOf(body).protoid() : ReplyOf(body).protoid();
      // The insertion fails if two bodies share an id.
      EXPECT_TRUE(ids.insert(id).second) << type->name();
    }
  }
  ids.insert(REQUEST_USER_BUY_KID_VIP_CDK_LIST_C2S);  // The one kind without a body class.
  // Equal counts mean that no id lacks a body, apart from the one added above.
  EXPECT_EQ(std::ssize(ids), ProtoId_descriptor()->value_count());
  EXPECT_EQ(ReplyIdOf(REQUEST_BUY_SKU_C2S), REQUEST_BUY_SKU_S2C);
  EXPECT_EQ(ReplyIdOf(REQUEST_PHONE_CODE_C2S), std::nullopt);
}

}  // namespace
