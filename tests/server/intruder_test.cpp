#include <sqlite3.h>

#include <random>

#include "net/protocol/protobuf_serilizer.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

constexpr int kTriesOfEachRequest = 8;
constexpr int kDeepestNesting = 3;
constexpr const char* kPrivateText = "only-the-owner-knows";
constexpr int kCoinPack = 8000010, kGiftCard = 7000020;

/// What made-up requests are filled with.
struct Values {
  std::vector<int64_t> numbers;
  std::vector<std::string> texts;
};

/// Sends every request that the protocol has, filled at random. A fault of the server fails the test.
class IntruderTest : public ServerTest {
 protected:
  /// Returns all the replies as text.
  std::string SendEveryRequest(const Client& client, const Values& values) {
    std::string replies;
    for (int i = 0; i < Msg_C2S::descriptor()->field_count(); ++i) {
      const auto* kind = Msg_C2S::descriptor()->field(i)->message_type();
      // Either would end the client's reach for the rest of the requests.
      if (!kind || kind == RequestCancelAccount_C2S::descriptor() || kind == RequestLogout_C2S::descriptor()) continue;
      for (int tries = 0; tries < kTriesOfEachRequest; ++tries) {
        const std::unique_ptr<Message> body(
            google::protobuf::MessageFactory::generated_factory()->GetPrototype(kind)->New());
        Fill(*body, values, kDeepestNesting);
        const Msg_S2C reply = client.Send(*body);
        // A peer may rely on every required field of whatever comes back, a refusal too.
        EXPECT_EQ(ProtobufSerilizer::MissingRequired(reply), "") << reply.ShortDebugString();
        replies += reply.ShortDebugString() + "\n";
      }
    }
    return replies;
  }

  /// The owner's things of every kind that an id names: a bookmark, a paid order with its invoice, a gift card, a paper
  /// of the exam under way, and feedback.
  struct Belongings {
    int64_t bookmark = 0, exam = 0;
    std::string order, card;
  };
  Belongings Furnish(const Client& owner) {
    Belongings things;
    owner.Tell(Make<ReportUserSaveBookMark_C2S>("bookMark <bookId: 2 markPage: 3 markTitle: '{}'>", kPrivateText));
    things.bookmark = std::stoll(Query(fmt::format("SELECT id FROM bookmarks WHERE user = {}", owner.user)).at(0));
    const auto paid = [&](int product) {
      const std::string order =
          owner.Ask<RequestBuySKU_S2C>(Make<RequestBuySKU_C2S>("skuId: {} payment: PAY_2", product)).orderid();
      EXPECT_TRUE(server->SettleOrder(order, PaymentOutcome::Paid));
      return order;
    };
    things.order = paid(kCoinPack);
    paid(kGiftCard);
    things.card = Query(fmt::format("SELECT id FROM giftCards WHERE buyer = {}", owner.user)).at(0);
    owner.Tell(Make<RequestWriteInvoice_C2S>(
        "invoiceRequest: PERSON isEachOpen: true outTradeNo: '{}' invoiceFirmData < personName: '王' > "
        "invoiceBaseInfo < address: '{}' phone: '13800000001' name: '王' "
        "eMail: 'a@b.cn' >",
        paid(kCoinPack), kPrivateText));
    owner.Tell(Make<ReportUserSignUpVsrtExam_C2S>("realName: '{}' birthday: '2012-3-5' orderId: 0", kPrivateText));
    things.exam =
        std::stoll(owner.Send(Make<ReportUserJoinVsrtExam_C2S>("vsrtExamLanguage: CHINESE")).commonresult().params());
    owner.Tell(
        Make<ReportFeedback_C2S>("content: '{}' phone: '13800000001' feedbackType: BUG_FEED_BACK", kPrivateText));
    return things;
  }

  /// A request that no handler knows is refused as such before it is read.
  static bool IsRefusedAsIncomplete(const Msg_S2C& reply) {
    const ErrorCode code = reply.commonresult().errorcode();
    return reply.has_commonresult() && !reply.commonresult().success() &&
           (code == ERROR_PROTO_PARAM_NOT_ENOUGH || code == ERROR_HTTP_PROTO_ERROR);
  }

  /// Sends every request of the protocol once for each required field that it has at any depth, filled but for that
  /// field. Gives the replies that did not refuse it as lacking a field.
  std::vector<std::string> SendEveryIncompleteRequest(const Client& client, const Values& values) {
    std::vector<std::string> accepted;
    for (int i = 0; i < Msg_C2S::descriptor()->field_count(); ++i) {
      const auto* kind = Msg_C2S::descriptor()->field(i)->message_type();
      if (!kind) continue;
      const std::unique_ptr<Message> body(
          google::protobuf::MessageFactory::generated_factory()->GetPrototype(kind)->New());
      Fill(*body, values, kDeepestNesting);
      for (const auto& incomplete : WithoutEachRequiredField(*body)) {
        const Msg_S2C reply = client.SendAsSet(*incomplete);
        EXPECT_EQ(ProtobufSerilizer::MissingRequired(reply), "") << reply.ShortDebugString();
        if (!IsRefusedAsIncomplete(reply)) accepted.push_back(reply.ShortDebugString());
      }
    }
    return accepted;
  }

  /// Every value that the database holds about a user, by table.
  std::map<std::string, std::vector<std::string>> RecordsOf(UserId user) {
    std::map<std::string, std::vector<std::string>> records;
    records["users"] = Query(fmt::format("SELECT * FROM users WHERE id = {}", user));
    for (const std::string& table : Query("SELECT t.name FROM sqlite_schema t, pragma_table_info(t.name) c "
                                          "WHERE t.type = 'table' AND c.name = 'user'")) {
      // Anyone may answer or like a comment, and its writer is told: those messages are no intrusion.
      const std::string others = table == "messages" ? fmt::format(" AND type <> {}", int(INTERACT_MESSAGE)) : "";
      records[table] = Query(fmt::format("SELECT * FROM {} WHERE user = {}{}", table, user, others));
    }
    return records;
  }

 private:
  /// Copies of a whole message, each without one of its required fields or of those of the messages in it.
  static std::vector<std::unique_ptr<Message>> WithoutEachRequiredField(const Message& whole) {
    std::vector<std::unique_ptr<Message>> copies;
    const auto copy = [&] {
      std::unique_ptr<Message> made(whole.New());
      made->CopyFrom(whole);
      return made;
    };
    const auto& access = *whole.GetReflection();
    for (int i = 0; i < whole.GetDescriptor()->field_count(); ++i) {
      const FieldDescriptor* field = whole.GetDescriptor()->field(i);
      if (field->is_repeated() ? access.FieldSize(whole, field) == 0 : !access.HasField(whole, field)) continue;
      if (field->is_required()) {
        copies.push_back(copy());
        copies.back()->GetReflection()->ClearField(copies.back().get(), field);
      }
      if (!field->message_type()) continue;
      const Message& part =
          field->is_repeated() ? access.GetRepeatedMessage(whole, field, 0) : access.GetMessage(whole, field);
      for (const auto& incompletePart : WithoutEachRequiredField(part)) {
        copies.push_back(copy());
        Message& made = *copies.back();
        (field->is_repeated() ? *made.GetReflection()->MutableRepeatedMessage(&made, field, 0)
                              : *made.GetReflection()->MutableMessage(&made, field))
            .CopyFrom(*incompletePart);
      }
    }
    return copies;
  }

  template <class T>
  T Pick(const std::vector<T>& choices) {
    return choices[random() % choices.size()];
  }

  void Fill(Message& message, const Values& values, int depth) {
    for (int i = 0; depth > 0 && i < message.GetDescriptor()->field_count(); ++i) {
      const FieldDescriptor* field = message.GetDescriptor()->field(i);
      const auto& access = *message.GetReflection();
      if (field->message_type()) {
        Fill(field->is_repeated() ? *access.AddMessage(&message, field) : *access.MutableMessage(&message, field),
             values, depth - 1);
      } else {
        const std::unique_ptr<Message> part(message.New());
        ParseText(field->name() + ": " + AnyValue(*field, values), *part);
        message.MergeFrom(*part);
      }
    }
  }

  std::string AnyValue(const FieldDescriptor& field, const Values& values) {
    if (const auto* choices = field.enum_type()) return choices->value(random() % choices->value_count())->name();
    if (field.cpp_type() == FieldDescriptor::CPPTYPE_STRING) return "'" + Pick(values.texts) + "'";
    return std::to_string(field.cpp_type() == FieldDescriptor::CPPTYPE_BOOL ? Pick<int64_t>({0, 1})
                                                                            : Pick(values.numbers));
  }

  std::vector<std::string> Query(const std::string& sql) {
    const auto collect = [](void* cells, int count, char** row, char**) {
      for (char* cell : std::span(row, count))
        static_cast<std::vector<std::string>*>(cells)->push_back(cell ? cell : "");
      return 0;
    };
    std::vector<std::string> cells;
    sqlite3* db = nullptr;
    sqlite3_open((data.Path() / "server.db").c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), collect, &cells, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
    return cells;
  }

  /// The same in every run, unless the tests are shuffled.
  std::mt19937_64 random{GTEST_FLAG_GET(shuffle) ? uint64_t(testing::UnitTest::GetInstance()->random_seed()) : 1};
};

TEST_F(IntruderTest, AnotherAccountsIdsGetAndChangeNothing) {
  const Client owner = SignIn(), intruder = SignIn("13800000002");
  SendEveryRequest(owner, {{1, 1, 2, 8, 200001}, {"1"}});
  const Belongings things = Furnish(owner);
  owner.Tell(Make<RequestUserImportYourselfBook_C2S>("ysBookDetail <ysBookName: '{}' ysBookUrl: 'a'>", kPrivateText));
  const std::string uploadToken = owner.Ask<RequestUploadToken_S2C>(RequestUploadToken_C2S()).token();
  ASSERT_EQ(
      Http("PUT", fmt::format("{}/upload/{}.txt", owner.url, kPrivateText), "text", {{"X-Token", uploadToken}}).status,
      200);
  const auto before = RecordsOf(owner.user);

  Values ids{{owner.user, 1, 2, 3, 8, 200001, things.bookmark, things.exam},
             {std::to_string(owner.user), "1", "2", things.card}};
  for (const std::string& cell : before.at("orders")) {
    if (std::ranges::all_of(cell, [](unsigned char letter) { return std::isalnum(letter); })) ids.texts.push_back(cell);
  }
  const std::string replies = SendEveryRequest(intruder, ids);

  EXPECT_EQ(replies.find(kPrivateText), replies.npos);
  EXPECT_EQ(replies.find("13800000001"), replies.npos);
  for (const auto& [table, cells] : RecordsOf(owner.user)) EXPECT_EQ(cells, before.at(table)) << table;
  EXPECT_EQ(intruder.ErrorOf(RequestUserInfo_C2S()), std::nullopt) << "the requests were sent while signed out";
}

TEST_F(IntruderTest, ARequestThatNamesAnotherAccountsThingIsRefused) {
  const Client owner = SignIn(), intruder = SignIn("13800000002");
  const Belongings things = Furnish(owner);
  const auto before = RecordsOf(owner.user);
  const std::vector<std::pair<const char*, std::unique_ptr<Message>>> requests = [&] {
    std::vector<std::pair<const char*, std::unique_ptr<Message>>> made;
    const auto add = [&]<class T>(const char* name, T request) { made.emplace_back(name, new T(std::move(request))); };
    add("bookmark", Make<RequestUserDeleteBookMark_C2S>("markId: {}", things.bookmark));
    add("order", Make<RequestPayResult_C2S>("orderId: '{}'", things.order));
    add("invoice", Make<RequestWriteInvoice_C2S>(
                       "invoiceRequest: PERSON isEachOpen: true outTradeNo: '{}' invoiceFirmData < personName: '王' > "
                       "invoiceBaseInfo < address: '北京' phone: '13800000002' name: '李' "
                       "eMail: 'c@d.cn' >",
                       things.order));
    add("gift card", Make<RequestGiftCardBindMsg_C2S>("cardId: '{}' style: '0' words: '你好'", things.card));
    add("exam",
        Make<ReportUserVsrtExamAnswer_C2S>("examId: {} vsrtExamAnswer < questionId: 10001 questionType: SINGLE_CHOICE "
                                           "answer: 'A' >",
                                           things.exam));
    return made;
  }();
  for (const auto& [name, request] : requests) EXPECT_TRUE(intruder.ErrorOf(*request)) << name;
  for (const auto& [table, cells] : RecordsOf(owner.user)) EXPECT_EQ(cells, before.at(table)) << table;
  // It is the owner's, and not a request that nobody may make.
  for (const auto& [name, request] : requests) EXPECT_EQ(owner.ErrorOf(*request), std::nullopt) << name;
}

TEST_F(IntruderTest, ARequestThatLacksARequiredFieldIsRefusedAndChangesNothing) {
  const Client client = SignIn();
  SendEveryRequest(client, {{1, 2, 8, 200001}, {"1"}});
  const auto before = RecordsOf(client.user);
  EXPECT_THAT(SendEveryIncompleteRequest(client, {{1, 2, 8, 200001}, {"1"}}), testing::IsEmpty());
  for (const auto& [table, cells] : RecordsOf(client.user)) EXPECT_EQ(cells, before.at(table)) << table;
}

TEST_F(IntruderTest, AbsurdValuesAreNoFaultOfTheServer) {
  const Client client = SignIn();
  SendEveryRequest(client, {{INT32_MIN, INT32_MAX, INT32_MAX, -1, 0, 1, 1, 8, 200001},
                            {"", "1", "-1", "99999999999999999999", "%", "../..", "{", "2026-13-45"}});
  EXPECT_EQ(client.ErrorOf(RequestUserInfo_C2S()), std::nullopt);
}

}  // namespace
}  // namespace server
