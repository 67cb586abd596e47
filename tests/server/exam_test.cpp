/*
 * Checks the exam first through its grading functions alone, then through whole sittings by
 * signed-in clients. A sitting runs in a fixed order: sign up, join, report answers, finish, ask
 * for the result; a step taken too early is refused. The answers come from the server's own
 * question table, so a paper can be made wholly right or wholly blank. Certificates are then
 * looked up by other accounts and over plain HTTP, with the server's clock moved on to reach
 * expiry and the end of a limit.
 */
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "server/assessment/exam_grading.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

// The sku that the price list must offer for an exam sign-up, and that the test then buys.
constexpr int kExamSignUp = 9000010;
constexpr int kSampleSet = 0;

TEST(ExamGrading, ChoicesAndWrittenAnswersEarnTheirShare) {
  struct Case {
    QuestionType kind;
    const char* right;
    const char* answer;
    int earned;
  };
  // Half of a multiple choice earns 1 of 2, but one wrong letter among the right ones earns
  // nothing. In a written key `|` parts the key points and `/` the wordings of one point.
  // "三个人里有老师" holds two points of three: two thirds of 4 is 2.67, and 2 is earned. Case, the order
  // of letters, and spaces inside an answer make no difference.
  const Case cases[] = {
      {SINGLE_CHOICE, "B", "B", 1},
      {SINGLE_CHOICE, "B", "b", 1},
      {SINGLE_CHOICE, "B", "C", 0},
      {SINGLE_CHOICE, "B", "", 0},
      {MULTIPLE_CHOICE, "A;B;D", "A;B;D", 2},
      {MULTIPLE_CHOICE, "A;B;D", "D;A;B", 2},
      {MULTIPLE_CHOICE, "A;B;D", "A;D", 1},
      {MULTIPLE_CHOICE, "A;B;D", "A;C", 0},
      {MULTIPLE_CHOICE, "A;B;D", "A;B;C;D", 0},
      {EXPLANATION, "鲫鱼", "一条小鲫鱼。", 2},
      {EXPLANATION, "大家看着长大/大家尝一尝", "枣子该大家 尝一尝", 2},
      {EXPLANATION, "鲫鱼", "鲤鱼", 0},
      {Explain, "温习/复习/练习", "复习", 4},
      {Translate, "三个人/几个人|同行/一起走|老师/可以学习", "几个人一起走，里面一定有我的老师", 4},
      {Translate, "三个人/几个人|同行/一起走|老师/可以学习", "三个人里有老师", 2},
      {Translate, "三个人/几个人|同行/一起走|老师/可以学习", "不知道", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Earned(c.kind, c.right, c.answer), c.earned) << c.right << " / " << c.answer;
}

TEST(ExamGrading, LevelsFollowTheShareOfThePoints) {
  // Both edges of each band, so that a limit moved by one point fails: 85 is the lowest A, 84 the
  // highest B.
  const std::pair<int, const char*> bands[] = {{100, "A"}, {85, "A"}, {84, "B"}, {70, "B"}, {69, "C"},
                                               {55, "C"},  {54, "D"}, {40, "D"}, {39, "E"}, {0, "E"}};
  for (const auto& [percent, level] : bands) EXPECT_EQ(LevelOf(percent), level) << percent;
}

class ExamTest : public ServerTest {
 protected:
  /// The status of the certificate page's answer, asked from a loopback address of its own, as a client elsewhere.
  int PageStatusFrom(const std::string& address, const std::string& number) const {
    const std::string url = server->Url();
    const auto port = static_cast<uint16_t>(std::stoi(url.substr(url.rfind(':') + 1)));
    const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in from{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {inet_addr(address.c_str())}};
    const sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {inet_addr("127.0.0.1")}};
    EXPECT_EQ(bind(descriptor, reinterpret_cast<const sockaddr*>(&from), sizeof from), 0);
    EXPECT_EQ(connect(descriptor, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
    const std::string request = fmt::format("GET /certificate/{} HTTP/1.1\r\nHost: {}\r\nConnection: close\r\n\r\n",
                                            number, url.substr(std::string_view("http://").size()));
    // If the server has already closed the connection, MSG_NOSIGNAL makes this an error instead of
    // a SIGPIPE that would end the whole test program.
    send(descriptor, request.data(), request.size(), MSG_NOSIGNAL);
    // "HTTP/1.1 200" is 12 characters, with the status from the tenth on; the thirteenth byte
    // stays zero and ends the string for atoi.
    char head[13] = {};
    size_t got = 0;
    // One recv may bring fewer bytes than asked for, so it repeats until twelve are in. An answer
    // that ends sooner gives status 0, which no test expects.
    for (ssize_t more = 1; got < 12 && more > 0; got += more) more = recv(descriptor, head + got, 12 - got, 0);
    close(descriptor);
    return got == 12 ? std::atoi(head + 9) : 0;
  }

  static RequestUserVsrtHomePage_S2C Home(const Client& candidate) {
    return candidate.Ask<RequestUserVsrtHomePage_S2C>(RequestUserVsrtHomePage_C2S());
  }
  // Empty when the sign-up is taken, so EXPECT_FALSE(SignUp(...)) means success. An order of 0
  // asks for the free sign-up.
  static std::optional<ErrorCode> SignUp(const Client& candidate, int64_t orderId = 0) {
    return candidate.ErrorOf(
        Make<ReportUserSignUpVsrtExam_C2S>("realName: '李小明' birthday: '2012-3-5' orderId: {}", orderId));
  }
  // The exam's id comes back as text in the common result, not in a reply of its own.
  static int64_t Join(const Client& candidate) {
    const auto reply = candidate.Send(Make<ReportUserJoinVsrtExam_C2S>("vsrtExamLanguage: CHINESE"));
    return std::stoll(reply.commonresult().params());
  }
  /// The sample paper as one report: every question, answered from its key when `isRight`.
  ReportUserVsrtExamAnswer_C2S Paper(int64_t exam, bool isRight) {
    ReportUserVsrtExamAnswer_C2S report;
    report.set_examid(exam);
    report.set_isfinish(true);
    As(SignIn(), [&](Call& call) {
      for (const Json& row : call.tables.Rows("VSRTSubjectConfig")) {
        if (row.at("Example") != kSampleSet) continue;
        VsrtExamAnswer& answer = *report.add_vsrtexamanswer();
        answer.set_questionid(row.at("QuestionID"));
        // The table's number is cast as it stands, so Rubric has to keep to the values of
        // QuestionType.
        answer.set_questiontype(static_cast<QuestionType>(row.at("Rubric").get<int>()));
        const std::string key = row.at("Answer");
        // A written answer that says the first wording of each key point.
        std::string said;
        // A key of "三个人/几个人|同行/一起走|老师/可以学习" becomes "三个人，同行，老师，", which touches every point once.
        for (const std::string& point : Split(key, '|')) said += Split(point, '/').front() + "，";
        // A choice takes its key unchanged. For a paper that is not right, the question is still
        // reported, but with its answer unset.
        if (isRight) answer.set_answer(answer.questiontype() <= MULTIPLE_CHOICE ? key : said);
      }
    });
    return report;
  }
  // Uses up the account's free sign-up, so it works once for each account.
  VsrtExamCert Sit(const Client& candidate, bool isRight) {
    EXPECT_FALSE(SignUp(candidate));
    candidate.Tell(Paper(Join(candidate), isRight));
    return candidate.Ask<RequestUserVsrtExamResult_S2C>(RequestUserVsrtExamResult_C2S()).vsrtexamcert();
  }
  static VsrtExamCert LookUp(const Client& anyone, const std::string& number) {
    return anyone
        .Ask<RequestUserVsrtExamCertificate_S2C>(Make<RequestUserVsrtExamCertificate_C2S>("certNum: '{}'", number))
        .vsrtexamcert();
  }
};

TEST_F(ExamTest, TwoCandidatesAreGradedAgainstTheBankAndSeeEachOthersCertificates) {
  const Client good = SignIn("13800000001"), poor = SignIn("13800000002");
  EXPECT_EQ(Home(good).vsrtexamstatus(), STRAIGHTWAY_SIGN_UP);
  // Joining without a sign-up is refused.
  EXPECT_EQ(good.ErrorOf(Make<ReportUserJoinVsrtExam_C2S>("vsrtExamLanguage: CHINESE")), ERROR_NO_USER_APPLY_EXAM);
  const VsrtExamCert first = Sit(good, true), second = Sit(poor, false);
  EXPECT_EQ(first.level(), "A");
  EXPECT_EQ(second.level(), "E");
  EXPECT_NE(first.certnum(), second.certnum());
  EXPECT_EQ(first.certreceivestatus(), UNRECEIVED);
  EXPECT_EQ(first.expirationdate() - first.grantdate(), 730 * kDay);
  // The count is of all candidates, not of the one who asks.
  EXPECT_EQ(Home(good).applyvsrtexamnum(), 2);
  // A finished exam leaves the candidate free to sign up anew.
  EXPECT_EQ(Home(good).vsrtexamstatus(), STRAIGHTWAY_SIGN_UP);

  // The result reached the candidate as a message.
  const auto messages = good.Ask<RequestMessageList_S2C>(Make<RequestMessageList_C2S>("messageType: SYSTEM_MESSAGE"));
  EXPECT_TRUE(std::ranges::any_of(messages.messagenature(), [](const MessageNature& message) {
    return message.messagetype() == VSRT_EXAM_RESULT_NOTICE;
  }));

  const VsrtExamCert seen = LookUp(poor, first.certnum());
  EXPECT_EQ(seen.realname(), "李小明");
  EXPECT_EQ(seen.level(), "A");
  // The holder's id is withheld from whoever looks the certificate up.
  EXPECT_EQ(seen.userid(), 0);
  EXPECT_EQ(seen.certstatusenum(), NORMAL);
  EXPECT_EQ(poor.ErrorOf(Make<RequestUserVsrtExamCertificate_C2S>("certNum: 'VS0000'")), ERROR_EXAM_CART_NUM_NULL);
  // One day past the 730 for which the certificate holds.
  Wait(731 * kDay);
  EXPECT_EQ(LookUp(SignIn("13800000002"), first.certnum()).certstatusenum(), EXPIRED);

  // The page behind the QR code shows the name, the level and the date, and nothing else of the account.
  const Json page = Json::parse(Http("GET", server->Url() + "/certificate/" + first.certnum()).body);
  EXPECT_EQ(page.at("realName"), "李小明");
  EXPECT_EQ(page.at("level"), "A");
  EXPECT_EQ(page.at("grantDate"), first.grantdate());
  EXPECT_FALSE(page.contains("userId"));
  EXPECT_EQ(Http("GET", server->Url() + "/certificate/VS0000").status, 404);
}

// A number is guessed at only so often: past ten misses in an hour an address looks up nothing, its hits neither, and
// past a hundred misses of all addresses, only an address that has missed no more than a few times still looks up. A
// lookup shows what checking the certificate needs, and nothing of the holder's account.
TEST_F(ExamTest, GuessesAtCertificateNumbersAreBounded) {
  const Client candidate = SignIn();
  const VsrtExamCert cert = Sit(candidate, true);
  const Client guesser = SignIn("13800000002");
  const auto lookUp = [&](const std::string& number) {
    return guesser.ErrorOf(Make<RequestUserVsrtExamCertificate_C2S>("certNum: '{}'", number));
  };
  const VsrtExamCert seen = LookUp(guesser, cert.certnum());
  EXPECT_EQ(seen.realname(), "李小明");
  EXPECT_EQ(seen.englishname(), "");
  EXPECT_FALSE(seen.has_certreceivestatus());
  for (int guess = 0; guess < 10; ++guess)
    EXPECT_EQ(lookUp(fmt::format("VS2024{:08}", guess)), ERROR_EXAM_CART_NUM_NULL);
  // Even a number that exists is refused now, so the answer tells a guesser nothing.
  EXPECT_EQ(lookUp(cert.certnum()), ERROR_NORMAL);
  // Misses made through the app's protocol count against the page as well, since both come from
  // the same address.
  EXPECT_EQ(PageStatusFrom("127.0.0.1", cert.certnum()), 429);
  EXPECT_EQ(PageStatusFrom("127.0.0.2", cert.certnum()), 200);
  Wait(kHour);
  EXPECT_EQ(lookUp(cert.certnum()), std::nullopt);

  // One miss from each of 99 addresses keeps every address far below its own limit of ten, while
  // the count shared by all rises to 99. The next miss makes it a hundred.
  for (int address = 0; address < 99; ++address) {
    EXPECT_EQ(PageStatusFrom(fmt::format("127.0.1.{}", address), "VS202400000000"), 404) << address;
  }
  // Beside the attack, a checker who mistypes once, and another of his address, still look up; a guesser does not.
  EXPECT_EQ(PageStatusFrom("127.0.2.1", "VS202400000001"), 404);
  EXPECT_EQ(PageStatusFrom("127.0.2.1", cert.certnum()), 200) << "one mistype refused for the hour";
  EXPECT_EQ(PageStatusFrom("127.0.2.1", cert.certnum()), 200) << "his address's next checker";
  // Two more misses make three for this address. With the shared limit reached, that is enough to
  // refuse it, though one miss was not; an address without a miss is still served.
  for (int guess = 2; guess < 4; ++guess) {
    EXPECT_EQ(PageStatusFrom("127.0.2.1", fmt::format("VS2024{:08}", guess)), 404);
  }
  EXPECT_EQ(PageStatusFrom("127.0.2.1", cert.certnum()), 429);
  EXPECT_EQ(PageStatusFrom("127.0.2.2", cert.certnum()), 200);
}

TEST_F(ExamTest, AnswersAreStoredPageByPageAndOnlyForOnesOwnRunningPaper) {
  const Client candidate = SignIn("13800000001"), other = SignIn("13800000002");
  ASSERT_FALSE(SignUp(candidate));
  EXPECT_EQ(Home(candidate).vsrtexamstatus(), JOIN_EXAM);
  const int64_t exam = Join(candidate);
  EXPECT_EQ(Home(candidate).vsrtexamstatus(), CONTINUE_EXAM);
  // Joining again continues the same paper instead of opening a second.
  EXPECT_EQ(Join(candidate), exam);

  ReportUserVsrtExamAnswer_C2S page = Paper(exam, true);
  // Without the finish flag the answers are stored but not graded, so there is no result to ask
  // for yet.
  page.clear_isfinish();
  EXPECT_EQ(other.ErrorOf(page), ERROR_NO_USER_APPLY_EXAM);
  candidate.Tell(page);
  EXPECT_TRUE(candidate.ErrorOf(RequestUserVsrtExamResult_C2S()));
  // An answer whose type differs from its question's is refused.
  page.mutable_vsrtexamanswer(0)->set_questiontype(Translate);
  EXPECT_TRUE(candidate.ErrorOf(page));

  // Carries no answers, only the finish. The A that follows can come only from the page stored
  // before, which the refused reports left intact.
  ReportUserVsrtExamAnswer_C2S last;
  last.set_examid(exam);
  last.set_isfinish(true);
  candidate.Tell(last);
  EXPECT_EQ(candidate.Ask<RequestUserVsrtExamResult_S2C>(RequestUserVsrtExamResult_C2S()).vsrtexamcert().level(), "A");
  EXPECT_EQ(candidate.ErrorOf(last), ERROR_NO_USER_APPLY_EXAM);
}

TEST_F(ExamTest, OnceTheFreeSignUpIsUsedASignUpFollowsItsPayment) {
  const Client candidate = SignIn();
  EXPECT_EQ(Home(candidate).lavetimes(), 1);
  Sit(candidate, false);
  EXPECT_EQ(Home(candidate).lavetimes(), 0);
  EXPECT_EQ(SignUp(candidate), ERRPR_ORDER_NULL);
  // An order that does not exist is refused just as a missing one is.
  EXPECT_EQ(SignUp(candidate, 1), ERRPR_ORDER_NULL);

  const auto prices = candidate.Ask<RequestSkuList_S2C>(
      Make<RequestSkuList_C2S>("platform: PLATFORM_ANDROID skuType: VSRT_EXAM_APPLY"));
  ASSERT_EQ(prices.skurecord_size(), 1);
  EXPECT_EQ(prices.skurecord(0).skuid(), kExamSignUp);
  const auto order = candidate.Ask<RequestBuySKU_S2C>(Make<RequestBuySKU_C2S>("skuId: {} payment: PAY_2", kExamSignUp));
  ASSERT_TRUE(server->SettleOrder(order.orderid(), PaymentOutcome::Paid));
  const auto paid = candidate.Ask<RequestPayResult_S2C>(Make<RequestPayResult_C2S>("orderId: '{}'", order.orderid()));
  ASSERT_TRUE(paid.paysuccess());
  // A sign-up takes this number from the payment's alert, not the order id that the purchase
  // returned.
  const int64_t credit = std::stoll(paid.alertfinishbuysku().param1());
  // Tried before the buyer spends it, so the refusal is for the wrong owner and not for a used
  // credit.
  EXPECT_EQ(SignIn("13800000002")
                .ErrorOf(Make<ReportUserSignUpVsrtExam_C2S>("realName: '王' birthday: '2011-1-1' orderId: {}", credit)),
            ERRPR_ORDER_NULL);  // What someone else paid for is no use.
  EXPECT_FALSE(SignUp(candidate, credit));
  EXPECT_EQ(Home(candidate).vsrtexamstatus(), JOIN_EXAM);
}

TEST_F(ExamTest, APaperCertificateGoesToASavedAddressOnce) {
  const Client candidate = SignIn();
  const std::string number = Sit(candidate, true).certnum();
  const auto claim = Make<RequestUserReceiveVsrtExamCert_C2S>("certNum: '{}'", number);
  // No address is saved yet; the same claim passes once one is.
  EXPECT_EQ(candidate.ErrorOf(claim), ERROR_PROTO_PARAM_NOT_ENOUGH);
  // Another's certificate gets the same error as a number that does not exist.
  EXPECT_EQ(SignIn("13800000002").ErrorOf(claim), ERROR_EXAM_CART_NUM_NULL);
  candidate.Tell(Make<RequestUserMailAddress_C2S>(
      "name: '李小明' phone: 13800000001 address: '北京市海淀区' addressTypeEnum: SYSTEM_ADDRESS recordId: 0"));
  candidate.Tell(claim);
  EXPECT_EQ(candidate.ErrorOf(claim), ERROR_EXAM_CART_REPEAT_RECEIVE);
  const auto history = candidate.Ask<RequestUserHistoryVsrtExamRecord_S2C>(
      Make<RequestUserHistoryVsrtExamRecord_C2S>("page: 1 rows: 10"));
  ASSERT_EQ(history.vsrtexamcert_size(), 1);
  EXPECT_EQ(history.vsrtexamcert(0).certreceivestatus(), SENDING);
  // Pages count from 1, so the single record leaves the second page empty.
  EXPECT_TRUE(
      candidate
          .Ask<RequestUserHistoryVsrtExamRecord_S2C>(Make<RequestUserHistoryVsrtExamRecord_C2S>("page: 2 rows: 10"))
          .vsrtexamcert()
          .empty());
}

}  // namespace
}  // namespace server
