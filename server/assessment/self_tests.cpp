/*
 * Runs the reading self-test on one table, where a row's score tells its state. Assigning an
 * article inserts a row without a score, and the reader's report fills in the newest such row.
 * Rows with a score are what the monthly quota, the history and the comparison with other readers
 * count. A stored report can be asked for again by its id and is built by the same code as a fresh
 * one.
 */
#include <fmt/format.h>

#include <charconv>

#include "server/core/domain.h"

// The reading self-test: a few tests a month, the article for a theme, and a report that places the reader among
// everyone's stored results.

namespace server {
namespace {

/// Every account reads the themes of this identity.
constexpr int kIdentity = 1;
constexpr int kTestsAMonth = 1;
/// What one field of a result may hold, in UTF-8 bytes.
constexpr size_t kLongestField = 120;
constexpr const char* kArticles = "ReadingSelfArticleConfig";
constexpr const char* kThemes = "ReadingSelftestConfig";
/// A recommendation is a game ("1_id") or a reading mode ("2_id"). The first four train speed, the others
/// understanding.
const std::vector<std::string> kForSpeed = {"2_2", "1_11", "2_3", "1_12"};
const std::vector<std::string> kForUnderstanding = {"1_1", "2_4", "1_6", "2_7"};

// An absent column reads as -1, so a theme without Language matches requests for language 1, and
// one without SpeedMax is passed over.
int IntOf(const Json& row, const char* column) { return row.value(column, -1); }

/// The number at the head of a text, as "600字/分钟" or "0.9,0.97,1" have it.
template <class Number>
std::optional<Number> Leading(const std::string& text) {
  // from_chars stops at the first character that does not fit, so "600字/分钟" gives 600 and
  // "0.9,0.97,1" gives 0.9 as a double. A text that starts with anything else, a space included,
  // gives nothing, as does a number too large for the type.
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return number;
}

Time StartOfMonth(const Call& call) {
  const std::chrono::year_month_day date = DateOf(call.today);
  // On the 17th this is today - 17 + 1, the 1st.
  return StartOf(call.today - static_cast<int>(unsigned{date.day()}) + 1);
}

/// A month's tests are those whose report was kept: a test left or lost on its way costs none.
int TestsLeft(Call& call) {
  // The month is that of the report, not of the assignment: a test begun on the 31st and reported
  // on the 1st counts for the new month.
  const int64_t taken =
      call.db.Number("SELECT COUNT(*) FROM selfTests WHERE user = ? AND score IS NOT NULL AND reportedAt >= ?",
                     call.user, StartOfMonth(call));
  return std::max(0, kTestsAMonth - static_cast<int>(taken));
}

RequestSelfTesting_S2C Quota(Call& call, const RequestSelfTesting_C2S&) {
  RequestSelfTesting_S2C reply;
  reply.set_useridentity(kIdentity);
  reply.set_evaluationnum(TestsLeft(call));
  return reply;
}

/// Of the theme's articles, the one the reader has had least often.
RequestSetSelfTestingContent_S2C AssignArticle(Call& call, const RequestSetSelfTestingContent_C2S& request) {
  Require(request.language() == 0 || request.language() == 1);
  // The theme must be listed for this identity and in the requested language.
  const bool isTheme = std::ranges::any_of(call.tables.Rows(kThemes), [&](const Json& row) {
    return IntOf(row, "User") == kIdentity && IntOf(row, "SubjectMatter") == request.theme() &&
           (IntOf(row, "Language") == 0) == (request.language() == 0);
  });
  Require(isTheme);
  // Checked here and again in Report, because several articles can be assigned before one of them
  // is reported.
  Require(TestsLeft(call) > 0);
  std::optional<int> chosen;
  int64_t fewest = 0;
  for (const Json& row : call.tables.Rows(kArticles)) {
    if (IntOf(row, "SubjectMatter") != request.theme()) continue;
    const int article = IntOf(row, "ArticleId");
    const int64_t had =
        call.db.Number("SELECT COUNT(*) FROM selfTests WHERE user = ? AND article = ?", call.user, article);
    // Only a smaller count replaces the choice, so a tie goes to the article that stands first:
    // counts of 2, 1 and 1 pick the second. Assignments that were never reported count as well.
    if (!chosen || had < fewest) chosen = article, fewest = had;
  }
  Require(chosen.has_value());
  // The score stays NULL, which marks the test as open for Report.
  call.db.Run("INSERT INTO selfTests (user, at, article) VALUES (?, ?, ?)", call.user, call.now, *chosen);
  RequestSetSelfTestingContent_S2C reply;
  reply.set_articleid(std::to_string(*chosen));
  return reply;
}

EvaluationInfo InfoOf(const Row& test) {
  EvaluationInfo info;
  info.set_currentjoint(test.Text("joint"));
  info.set_usedtime(test.Text("usedTime"));
  info.set_speed(test.Text("speed"));
  info.set_readmake(test.Text("readMake"));
  info.set_surpasspercent(fmt::format("{}", test.Real("surpassed")));
  return info;
}

ReportEvaluationSelfTest_S2C ReportOf(Call& call, const Row& test) {
  ReportEvaluationSelfTest_S2C reply;
  *reply.mutable_evaluationinfo() = InfoOf(test);
  // The comparison is with the scored test before this one, so an old report opened again shows
  // its own predecessor and not the latest result.
  const auto last =
      call.db.First("SELECT * FROM selfTests WHERE user = ? AND score IS NOT NULL AND id < ? ORDER BY id DESC LIMIT 1",
                    call.user, test.Long("id"));
  if (last) *reply.mutable_lastevaluationinfo() = InfoOf(*last);
  // Puts the share of readers surpassed in front of the stored text: 0.75 and "0.9,0.97,1" become
  // "0.75,0.9,0.97,1".
  reply.set_position(fmt::format("{},{}", test.Real("surpassed"), test.Text("position")));
  // Whichever share fell short is the one to train.
  const bool slow = test.Real("speedShare") < test.Real("readShare");
  for (const std::string& entry : slow ? kForSpeed : kForUnderstanding) reply.add_gameid(entry);
  return reply;
}

/// The share of the characters a minute that earns the whole speed share of the theme.
double SpeedShare(Call& call, int article, int speed) {
  // The first row of the article's theme with a positive SpeedMax decides. With a maximum of 600,
  // a speed of 450 gives 0.75 and 900 is capped at 1. Without such a row the share is 0.
  for (const Json& row : call.tables.Rows(kThemes)) {
    const Json* text = call.tables.Find(kArticles, article);
    if (text && IntOf(row, "SubjectMatter") == IntOf(*text, "SubjectMatter") && IntOf(row, "SpeedMax") > 0)
      return std::min(1.0, speed / double(IntOf(row, "SpeedMax")));
  }
  return 0;
}

ReportEvaluationSelfTest_S2C Report(Call& call, const ReportEvaluationSelfTest_C2S& request) {
  // With a report id this only reads a stored result of the caller's; nothing is written and the
  // quota is not touched.
  if (request.has_reportid()) {
    const auto test = call.db.First("SELECT * FROM selfTests WHERE id = ? AND user = ? AND score IS NOT NULL",
                                    request.reportid(), call.user);
    Require(test.has_value());
    return ReportOf(call, *test);
  }
  const EvaluationInfo& info = request.evaluationinfo();
  // These texts are stored as sent and shown again later, so their size is bounded here.
  for (const std::string* field : {&info.currentjoint(), &info.usedtime(), &info.speed(), &info.readmake()})
    Require(!field->empty() && field->size() <= kLongestField);
  Require(request.position().size() <= kLongestField);
  const auto score = Leading<double>(request.position());
  const auto speed = Leading<int>(info.speed());
  const auto readShare = Leading<int>(info.readmake());
  // The score is the number that leads `position`. from_chars also reads "nan" as a double, and it
  // fails these comparisons.
  Require(score && *score >= 0 && *score <= 1 && speed && *speed >= 0 && readShare && *readShare >= 0 &&
          *readShare <= 100);
  // Takes the newest open test; older ones that were never reported stay open and count only
  // towards how often an article was had.
  const auto open = call.db.First(
      "SELECT id, article FROM selfTests WHERE user = ? AND score IS NULL ORDER BY id DESC LIMIT 1", call.user);
  Require(open.has_value() && TestsLeft(call) > 0);

  // The reader's own results are left out, so repeating the test does not change whom they are
  // compared with.
  const int64_t others =
      call.db.Number("SELECT COUNT(*) FROM selfTests WHERE score IS NOT NULL AND user != ?", call.user);
  const int64_t below = call.db.Number(
      "SELECT COUNT(*) FROM selfTests WHERE score IS NOT NULL AND user != ? AND score < ?", call.user, *score);
  // Cut to four decimals, not rounded: 2 of 3 others give 0.6666. An equal score is not surpassed,
  // and without other readers the share is 0.
  const double surpassed = others == 0 ? 0 : std::floor(below * 10000.0 / others) / 10000;
  // Setting the score closes the test, and reportedAt charges it to this month's quota. The
  // surpassed share is stored, so later results of others do not change an old report.
  call.db.Run(
      "UPDATE selfTests SET joint = ?, usedTime = ?, speed = ?, readMake = ?, position = ?, score = ?, surpassed = ?, "
      "speedShare = ?, readShare = ?, reportedAt = ? WHERE id = ?",
      info.currentjoint(), info.usedtime(), info.speed(), info.readmake(), request.position(), *score, surpassed,
      SpeedShare(call, open->Int("article"), *speed), *readShare / 100.0, call.now, open->Long("id"));
  // Read again because `open` holds only the id and the article, while ReportOf needs the columns
  // just written.
  return ReportOf(call, *call.db.First("SELECT * FROM selfTests WHERE id = ?", open->Long("id")));
}

RequestHistoryEvaluation_S2C History(Call& call, const RequestHistoryEvaluation_C2S&) {
  RequestHistoryEvaluation_S2C reply;
  for (const Row& test :
       call.db.Rows("SELECT * FROM selfTests WHERE user = ? AND score IS NOT NULL ORDER BY id DESC", call.user)) {
    // Dated by the day of the report. The id sent along is the one that Report accepts to show the
    // test again.
    const std::chrono::year_month_day date = DateOf(DayOf(test.Long("reportedAt")));
    HistoryEvaluationBean* entry = reply.add_historyevaluationbean();
    entry->set_evaluationtime(
        fmt::format("{}-{:02}-{:02}", int{date.year()}, unsigned{date.month()}, unsigned{date.day()}));
    entry->set_usedtime(test.Text("usedTime"));
    entry->set_reportid(test.Int("id"));
  }
  return reply;
}

const DomainEntry kSelfTests("self tests", [](Domain& domain) {
  // The columns that may be NULL are those that Report fills in.
  domain.Migrate(1, R"(
    CREATE TABLE selfTests (
      id INTEGER PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      at INTEGER NOT NULL, article INTEGER NOT NULL,
      joint TEXT, usedTime TEXT, speed TEXT, readMake TEXT, position TEXT,
      score REAL, surpassed REAL, speedShare REAL, readShare REAL, reportedAt INTEGER);
    CREATE INDEX selfTestsByUser ON selfTests (user, at))");
  domain.Handle(Quota);
  domain.Handle(AssignArticle);
  domain.Handle(Report);
  domain.Handle(History);
});

}  // namespace
}  // namespace server
