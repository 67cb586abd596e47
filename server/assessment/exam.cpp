/*
 * Carries a candidate from sign-up to certificate, with the whole state held in database rows. A
 * sign-up with isUsed = 0 is the open one, and its exam row is under way while finishedAt is NULL.
 * Sign-up comes first, then joining, which hands out the sitting's id, then pages of answers saved
 * under that id; the page marked as the last has the paper graded, which closes both rows and
 * writes the certificate. Purchases arrive as an event and leave a credit that a later sign-up
 * spends.
 */
#include "server/assessment/exam.h"

#include <fmt/format.h>

#include <charconv>
#include <unordered_map>

#include "server/assessment/exam_grading.h"
#include "server/core/crypto.h"
#include "server/core/domain.h"
#include "server/core/fields.h"
#include "server/membership/orders.h"
#include "server/messages/message_centre.h"

// The certification exam: the window, the sign-up (free while the account has free sign-ups, otherwise paid for
// first), the sitting, its answers page by page, and the grading of a finished paper against the same bank as the
// app's, which grants a certificate and tells the candidate.

namespace server {
namespace {

/// Every account may sign up this often without paying.
constexpr int kFreeSignUps = 1;
/// A certificate is valid for two years.
constexpr Time kValidity = 730 * kDay;
constexpr size_t kLongestName = 60;
// Measured in UTF-8 bytes, as the length of a std::string is, so 2000 hold some 666 Chinese
// characters.
constexpr size_t kLongestAnswer = 2000;
// Bounds one request, not the paper: a sitting may send several pages.
constexpr int kQuestionsAPage = 60;

// `rubric` is the answer form by which the grading picks points and comparison, `answer` the key
// it compares with.
struct Question {
  int rubric = 0;
  std::string answer;
};

/// The exam's bank, by question id, as "VSRTSubjectConfig" has it.
struct ExamBank {
  // A row that repeats a QuestionID replaces the earlier one.
  explicit ExamBank(Tables& tables) {
    for (const Json& row : tables.Rows("VSRTSubjectConfig"))
      questions[row.at("QuestionID").get<int>()] = {row.at("Rubric").get<int>(), row.at("Answer").get<std::string>()};
  }
  std::unordered_map<int, Question> questions;
};

/// The exam runs through the whole month of the server's clock, so it is always open.
std::pair<Time, Time> WindowOf(const Call& call) {
  using namespace std::chrono;
  // On 10 December 2024 `first` is 1 December and the window ends just before 1 January 2025. The
  // month is added to the first day, since adding it to a 31st could name a day that does not
  // exist.
  const year_month_day date = DateOf(call.today);
  const year_month_day first = date.year() / date.month() / 1;
  const auto dayOf = [](const year_month_day& day) {
    return static_cast<Day>(sys_days(day).time_since_epoch().count());
  };
  // The end is the last tick of the month and belongs to the window, which is why joining compares
  // with <=.
  return {StartOf(dayOf(first)), StartOf(dayOf(first + months(1))) - 1};
}

/// The sign-up that has not led to a finished paper yet.
std::optional<Row> OpenSignUp(Call& call) {
  // One row at most is expected, because SignUp refuses a second while one is open. Grade sets
  // isUsed.
  return call.db.First("SELECT * FROM vsrtSignUps WHERE user = ? AND isUsed = 0", call.user);
}

std::optional<Row> OpenExam(Call& call, int64_t signUp) {
  return call.db.First("SELECT * FROM vsrtExams WHERE signUp = ? AND finishedAt IS NULL", signUp);
}

int FreeSignUpsLeft(Call& call) {
  // paidWith = 0 marks a free sign-up. Finished ones count too and no date limits the query, so
  // the free allowance does not renew.
  const int64_t used = call.db.Number("SELECT COUNT(*) FROM vsrtSignUps WHERE user = ? AND paidWith = 0", call.user);
  return std::max(0, kFreeSignUps - static_cast<int>(used));
}

RequestUserVsrtHomePage_S2C HomePage(Call& call, const RequestUserVsrtHomePage_C2S&) {
  RequestUserVsrtHomePage_S2C reply;
  const auto [start, end] = WindowOf(call);
  reply.set_examstarttime(start);
  reply.set_examendtime(end);
  const auto signUp = OpenSignUp(call);
  // Once Grade has used up the sign-up, the status falls back to signing up again.
  reply.set_vsrtexamstatus(!signUp                              ? STRAIGHTWAY_SIGN_UP
                           : OpenExam(call, signUp->Long("id")) ? CONTINUE_EXAM
                                                                : JOIN_EXAM);
  // Counts the sign-ups of all accounts, not the caller's.
  reply.set_applyvsrtexamnum(static_cast<int>(call.db.Number("SELECT COUNT(*) FROM vsrtSignUps")));
  reply.set_vsrtexamisfreestatus(FREE_ONCE);
  reply.set_lavetimes(FreeSignUpsLeft(call));
  return reply;
}

/// "2010-3-5", a day that exists and has passed.
bool IsBirthdayText(const Call& call, const std::string& text) {
  const auto parts = Split(text, '-');
  if (parts.size() != 3) return false;
  int numbers[3];
  for (int i = 0; i < 3; ++i) {
    // The number must fill its whole part: "3x" is refused, while "03" passes as 3.
    const auto [end, error] = std::from_chars(parts[i].data(), parts[i].data() + parts[i].size(), numbers[i]);
    if (error != std::errc() || end != parts[i].data() + parts[i].size()) return false;
  }
  const std::chrono::year_month_day date{std::chrono::year(numbers[0]), std::chrono::month(numbers[1]),
                                         std::chrono::day(numbers[2])};
  // ok() turns away days such as 2010-2-30, whose parts are all readable numbers.
  return date.ok() && server::IsBirthday(std::chrono::sys_days(date), call.today);
}

/// A paid sign-up names the credit that its payment left: the notice of the purchase carried its id.
void SignUp(Call& call, const ReportUserSignUpVsrtExam_C2S& request) {
  Require(!request.realname().empty() && IsOneLineText(request.realname(), kLongestName));
  Require(IsBirthdayText(call, request.birthday()));
  // Keeps one open sign-up per account, on which OpenSignUp and the steps after it rely.
  Require(!OpenSignUp(call));
  int64_t paidWith = 0;
  // An order named in the request is spent even if a free sign-up is left.
  if (request.orderid() != 0 || FreeSignUpsLeft(call) == 0) {
    // Checks and spends the credit in one statement: it must exist, belong to the caller and be
    // unused, or no row changes and the sign-up is refused. Without a free sign-up an order id of
    // 0 ends here too, as the ids that the table assigns start at 1.
    Require(call.db.Run("UPDATE vsrtCredits SET isUsed = 1 WHERE id = ? AND user = ? AND isUsed = 0", request.orderid(),
                        call.user) == 1,
            ERRPR_ORDER_NULL);
    paidWith = request.orderid();
  }
  call.db.Run("INSERT INTO vsrtSignUps (user, realName, birthday, paidWith, signedAt) VALUES (?, ?, ?, ?, ?)",
              call.user, request.realname(), request.birthday(), paidWith, call.now);
}

// Other products pass by untouched. The new credit's id goes back through `param`, and SignUp
// expects it as the order id.
void KeepCredit(Call& call, const ProductBought& bought) {
  if (bought.type != VSRT_EXAM_APPLY) return;
  bought.param =
      std::to_string(call.db.Insert("INSERT INTO vsrtCredits (user, boughtAt) VALUES (?, ?)", call.user, call.now));
}

/// Answers with the sitting's id, a new one or the one that is under way.
CommonResult_S2C Join(Call& call, const ReportUserJoinVsrtExam_C2S& request) {
  Require(request.vsrtexamlanguage() == CHINESE);
  const auto signUp = OpenSignUp(call);
  Require(signUp.has_value(), ERROR_NO_USER_APPLY_EXAM);
  const auto [start, end] = WindowOf(call);
  Require(call.now >= start && call.now <= end, ERROR_EXAM_IS_NOT_START);
  // Joining again returns the same sitting, so answers already saved stay with it and joinedAt
  // keeps its first value.
  const auto running = OpenExam(call, signUp->Long("id"));
  const int64_t exam = running ? running->Long("id")
                               : call.db.Insert("INSERT INTO vsrtExams (user, signUp, joinedAt) VALUES (?, ?, ?)",
                                                call.user, signUp->Long("id"), call.now);
  CommonResult_S2C result;
  result.set_params(std::to_string(exam));
  return result;
}

// Draws of 42 and 7 in 2025 give "VS202500420007". A number already taken is drawn again, since it
// is the table's primary key and a duplicate could not be inserted.
std::string NewCertificateNumber(Call& call) {
  const int year = static_cast<int>(DateOf(call.today).year());
  while (true) {
    const std::string number = fmt::format("VS{}{:04}{:04}", year, RandomBelow(10000), RandomBelow(10000));
    if (!call.db.Exists("SELECT 1 FROM vsrtCerts WHERE number = ?", number)) return number;
  }
}

/// Grades every answer that the paper stored, grants the certificate and tells the candidate.
void Grade(Call& call, const Row& exam) {
  const ExamBank& bank = call.Memory<ExamBank>();
  int earned = 0, possible = 0;
  for (const Row& answer : call.db.Rows("SELECT * FROM vsrtAnswers WHERE exam = ?", exam.Long("id"))) {
    // SaveAnswers stores no question that the bank lacks; `at` would throw for one.
    const Question& question = bank.questions.at(answer.Int("question"));
    possible += PointsOf(question.rubric);
    earned += Earned(question.rubric, question.answer, answer.Text("answer"));
  }
  // Rounded down: 17 of 20 points make 85, and 2 of 3 make 66. A paper without stored answers has
  // nothing to divide by and gets 0.
  const int percent = possible == 0 ? 0 : earned * 100 / possible;
  const std::string level = LevelOf(percent);
  const auto signUp = call.db.First("SELECT * FROM vsrtSignUps WHERE id = ?", exam.Long("signUp"));
  // Setting finishedAt stops further answers and a second grading, as SaveAnswers looks for a
  // sitting without it. Using up the sign-up lets the account sign up anew.
  call.db.Run("UPDATE vsrtExams SET finishedAt = ?, score = ? WHERE id = ?", call.now, percent, exam.Long("id"));
  call.db.Run("UPDATE vsrtSignUps SET isUsed = 1 WHERE id = ?", signUp->Long("id"));
  const std::string number = NewCertificateNumber(call);
  // Every level gets a certificate, the lowest included. The name is copied from the sign-up, and
  // UNRECEIVED is the state from which a paper copy can be claimed.
  call.db.Run(
      "INSERT INTO vsrtCerts (number, user, exam, realName, level, language, grantDate, expirationDate, receive) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      number, call.user, exam.Long("id"), signUp->Text("realName"), level, CHINESE, call.now, call.now + kValidity,
      UNRECEIVED);
  Deliver(call, call.user,
          SystemMessage(VSRT_EXAM_RESULT_NOTICE, "速读认证成绩已出",
                        fmt::format("{}，你好！\n你的速读认证考试已经评阅完毕：得分 {}，认证等级 {}。\n"
                                    "证书编号 {}。打开速读认证，查看成绩和证书。",
                                    signUp->Text("realName"), percent, level, number)));
}

/// A page's answers. The page that finishes the paper has it graded.
void SaveAnswers(Call& call, const ReportUserVsrtExamAnswer_C2S& request) {
  // One query checks that the sitting exists, is the caller's and is still unfinished.
  const auto exam = call.db.First("SELECT * FROM vsrtExams WHERE id = ? AND user = ? AND finishedAt IS NULL",
                                  request.examid(), call.user);
  Require(exam.has_value(), ERROR_NO_USER_APPLY_EXAM);
  Require(request.vsrtexamanswer_size() <= kQuestionsAPage);
  const ExamBank& bank = call.Memory<ExamBank>();
  for (const VsrtExamAnswer& answer : request.vsrtexamanswer()) {
    // The form that the app reports must match the bank's, so that an answer is graded in the form
    // it was given in.
    const auto question = bank.questions.find(answer.questionid());
    Require(question != bank.questions.end() && question->second.rubric == answer.questiontype());
    Require(answer.answer().size() <= kLongestAnswer);
    // The key is (exam, question), so a page sent again overwrites its answers instead of counting
    // them twice.
    call.db.Run("REPLACE INTO vsrtAnswers (exam, question, answer) VALUES (?, ?, ?)", exam->Long("id"),
                answer.questionid(), answer.answer());
  }
  // Runs after the loop, because Grade reads the stored answers and must find this page's among
  // them.
  if (request.isfinish()) Grade(call, *exam);
}

RequestIsFinishVsrtCert_S2C IsCertified(Call& call, const RequestIsFinishVsrtCert_C2S&) {
  RequestIsFinishVsrtCert_S2C reply;
  // An expired certificate counts as well, unlike in CertifiedLevel.
  reply.set_isfinishvsrtcert(call.db.Exists("SELECT 1 FROM vsrtCerts WHERE user = ?", call.user));
  return reply;
}

const DomainEntry kExam("exam", [](Domain& domain) {
  // finishedAt and score stay NULL until grading. paidWith holds a credit's id but declares no
  // reference, since 0 stands for a free sign-up. Deleting a user removes all of these rows
  // through the cascades.
  domain.Migrate(1, R"(
    CREATE TABLE vsrtCredits (
      id INTEGER PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      boughtAt INTEGER NOT NULL,
      isUsed INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE vsrtSignUps (
      id INTEGER PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      realName TEXT NOT NULL,
      birthday TEXT NOT NULL,
      paidWith INTEGER NOT NULL,
      signedAt INTEGER NOT NULL,
      isUsed INTEGER NOT NULL DEFAULT 0);
    CREATE TABLE vsrtExams (
      id INTEGER PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      signUp INTEGER NOT NULL REFERENCES vsrtSignUps ON DELETE CASCADE,
      joinedAt INTEGER NOT NULL,
      finishedAt INTEGER,
      score INTEGER);
    CREATE TABLE vsrtAnswers (
      exam INTEGER NOT NULL REFERENCES vsrtExams ON DELETE CASCADE,
      question INTEGER NOT NULL,
      answer TEXT NOT NULL,
      PRIMARY KEY (exam, question));
    CREATE TABLE vsrtCerts (
      number TEXT PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      exam INTEGER NOT NULL REFERENCES vsrtExams ON DELETE CASCADE,
      realName TEXT NOT NULL,
      level TEXT NOT NULL,
      language INTEGER NOT NULL,
      grantDate INTEGER NOT NULL,
      expirationDate INTEGER NOT NULL,
      receive INTEGER NOT NULL);
    CREATE INDEX certsOfUsers ON vsrtCerts (user, grantDate))");
  domain.Handle(HomePage);
  domain.Handle(SignUp);
  domain.Handle(Join);
  domain.Handle(SaveAnswers);
  domain.Handle(IsCertified);
  domain.On(KeepCredit);
});

}  // namespace
}  // namespace server
