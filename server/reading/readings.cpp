// The results of readings, the history and standing that the report shows, and the speeds at which a book is read.
#include "server/reading/readings.h"

#include <fmt/format.h>

#include <cmath>
#include <numbers>

#include "server/core/domain.h"
#include "server/core/events.h"
#include "server/core/fields.h"
#include "server/library/books.h"
#include "server/library/boutique.h"
#include "server/rankings/rankings.h"
#include "server/training/abilities.h"

namespace server {
namespace {

constexpr int kTaskEntrance = 1;
constexpr int kHistoryLength = 7, kRankingRows = 4;
constexpr int kLongestReading = 24 * 60 * 60, kHighestSpeed = 10'000;
/// Speeds are spread log-normally about the usual one. The report's curve shows so many deviations to either side.
constexpr double kUsualSpeed = 450, kDeviation = 0.6, kDeviationsShown = 3;
constexpr double kLeastBeaten = 0.01, kMostBeaten = 0.99;

/// Each user's seconds of reading, which the ranking orders without adding up everyone's readings.
void AddToTotal(Call& call, int seconds) {
  call.db.Run("INSERT INTO readingTotals VALUES (?1, ?2) ON CONFLICT DO UPDATE SET seconds = seconds + ?2", call.user,
              seconds);
}

/// Whether the calling user may read the book: one of their own files, or a title of the catalogue that is free or
/// that they have bought.
bool Holds(Call& call, int64_t bookId) {
  if (bookId <= kLastImportId) {
    return call.db.Exists("SELECT 1 FROM importedBooks WHERE user = ? AND id = ? AND NOT isDeleted", call.user, bookId);
  }
  const Book* book = FindBook(call, bookId);
  return book && (book->moldType != BOOK_BOUTIQUE || OwnsBoutiqueBook(call, bookId));
}

/// The seconds that a report may add, on one clock for the account whatever the book or mode: no more than the whole
/// seconds that have passed since the book was opened or the clock last moved, and no more than are left of the day.
/// The clock moves on by the seconds counted, so that a part of a second waits for the next report; time that the
/// report does not claim is gone.
int SecondsToCount(Call& call, int claimed) {
  const auto clock = call.db.First("SELECT since FROM readingClocks WHERE user = ?", call.user);
  const Time since = clock ? clock->Long("since") : call.now;
  const int64_t passed = (call.now - since) / kSecond;
  const int64_t left = kLongestReading - call.db.Number("SELECT sum(seconds) FROM readings WHERE user = ? AND day = ?",
                                                        call.user, call.today);
  const int64_t counted = std::clamp<int64_t>(std::min<int64_t>(claimed, passed), 0, std::max<int64_t>(left, 0));
  const Time next = counted < passed ? call.now : since + counted * kSecond;
  call.db.Run("REPLACE INTO readingClocks (user, since) VALUES (?, ?)", call.user, next);
  return static_cast<int>(counted);
}

struct Counted {
  int seconds, pacedSeconds;
};

/// Returns the seconds that are new. A result counts from the page's opening, so after a report the next one replaces
/// it; only the seconds that could have been read are kept.
Counted Record(Call& call, const RequestReaderSettle_C2S& result) {
  const bool isHeld = Holds(call, result.bookid());
  const auto earlier = call.db.First(
      "SELECT id, seconds, claimed FROM readings WHERE user = ? AND isOpen AND mode = ? AND book = ? AND claimed <= ?",
      call.user, result.readerid(), result.bookid(), result.totaltime());
  const int claimed = result.totaltime() - (earlier ? earlier->Int("claimed") : 0);
  const int counted = isHeld ? SecondsToCount(call, claimed) : 0;
  // The reading after this result: its counted seconds, and its longest stretch at a pace as the app measured it.
  std::optional<Row> reading;
  if (earlier) {
    reading = call.db.First(
        "UPDATE readings SET seconds = seconds + ?, claimed = ?, focus = max(focus, ?), speed = ? WHERE id = ? "
        "RETURNING seconds, focus",
        counted, result.totaltime(), result.absorbedtime(), result.thisaveragespeed(), earlier->Long("id"));
  } else {
    EndReading(call);
    reading = call.db.First(
        "INSERT INTO readings (user, mode, book, day, seconds, claimed, focus, speed) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
        "RETURNING seconds, focus",
        call.user, result.readerid(), result.bookid(), call.today, counted, result.totaltime(), result.absorbedtime(),
        result.thisaveragespeed());
  }
  AddToTotal(call, counted);
  // No mode shows a faster speed than its pace.
  if (result.thisaveragespeed() > FastestPace(call)) return {counted, 0};
  return {counted, std::min(reading->Int("seconds"), reading->Int("focus"))};
}

constexpr int64_t kSecondsAMinute = 60;
/// The most that a page of an own file whose size is not yet known may hold: a tall page at the smallest type.
constexpr int64_t kMostOnAPage = 1000;

/// How far into its text a reading has reached, which its speed's characters may not pass. The app tells where the
/// furthest page that it showed ends, which its pages know exactly, and which passes no book's end where the server
/// knows it. An app that does not tell it is held to its progress alone, where the page that it is on ends, as a share
/// of pages that differ in size; and of an own file whose size is not yet known, to a page per page turned.
int64_t Reached(const RequestReaderSettle_C2S& result, int64_t characters, double progress) {
  if (result.has_readto()) {
    const int64_t told = std::max(result.readto(), 0);
    return characters > 0 ? std::min(told, characters)
                          : std::min(told, int64_t{std::max(result.bookreadpage(), 0) + 1} * kMostOnAPage);
  }
  return characters > 0 ? static_cast<int64_t>(characters * progress / 100)
                        : int64_t{std::max(result.bookreadpage(), 0)} * kMostOnAPage;
}

void AddHistory(Call& call, RequestReaderSettle_S2C& reply) {
  // The latest day's first, in the order of the user's index, so that only the last few are read of a year's.
  for (const Row& row : call.db.Rows("SELECT * FROM (SELECT * FROM readings WHERE user = ? ORDER BY day DESC, id DESC "
                                     "LIMIT ?) ORDER BY id",
                                     call.user, kHistoryLength)) {
    reply.add_historyaveragespeed(row.Int("speed"));
    HistoryReadTime& time = *reply.add_historytimechange();
    time.set_totaltime(row.Int("seconds"));
    time.set_absorbedtime(std::min(row.Int("focus"), row.Int("seconds")));
  }
}

void AddHistoryAndRanking(Call& call, RequestReaderSettle_S2C& reply) {
  AddHistory(call, reply);
  *reply.mutable_rankingrecord() = RankingOf(call, RANKING_READ_TIME, kRankingRows);
}

void PlaceOnCurve(int speed, RequestReaderSettle_S2C& reply) {
  const double deviations =
      std::clamp(std::log(std::max(speed, 1) / kUsualSpeed) / kDeviation, -kDeviationsShown, kDeviationsShown);
  reply.set_scale(
      FractionText(std::clamp(std::erfc(-deviations / std::numbers::sqrt2) / 2, kLeastBeaten, kMostBeaten)));
  reply.set_xaxisvalue(FractionText((1 + deviations / kDeviationsShown) / 2));
  reply.set_yaxisvalue(FractionText(std::exp(-deviations * deviations / 2)));
}

RequestReaderSettle_S2C Settle(Call& call, const RequestReaderSettle_C2S& result) {
  Require(ReaderEnum_IsValid(result.readerid()) && result.absorbedtime() >= 0);
  Require(result.totaltime() >= 0 && result.totaltime() <= kLongestReading);
  Require(result.bookname().empty() || IsBookName(result.bookname()));
  Require(result.thisaveragespeed() >= 0 && result.thisaveragespeed() <= kHighestSpeed);
  SaveProgress(call, result.bookid(), result.readprogress(), result.bookreadpage());

  const Book* book = FindBook(call, result.bookid());
  const auto [seconds, pacedSeconds] = Record(call, result);
  // A catalogue's book is measured against its text where its progress is kept; an own file here, by what the app
  // says of its size, which counts only if it holds the pages that its reading reached.
  const double progress = std::clamp(std::strtod(result.readprogress().c_str(), nullptr), 0.0, 100.0);
  const int64_t characters = book ? book->characters
                             : result.bookcharacters() >= FewestCharactersBefore(result.bookreadpage())
                                 ? result.bookcharacters()
                                 : 0;
  const bool isBookFinished = progress >= kFinishedPercent && characters > 0 &&
                              CouldHaveBeenRead(call, characters,
                                                call.db.Number("SELECT coalesce(sum(seconds), 0) FROM readings "
                                                               "WHERE user = ? AND book = ?",
                                                               call.user, result.bookid()));
  // A speed is kept no faster than the fastest pace, and only if what it read at a pace lies within the text that the
  // reading has reached.
  const int64_t readAtPace = int64_t{result.thisaveragespeed()} * pacedSeconds / kSecondsAMinute;
  const bool isSpeedKept =
      result.thisaveragespeed() <= FastestPace(call) && readAtPace <= Reached(result, characters, progress);
  call.Notify(ReadingSettled{.readerId = result.readerid(),
                             .bookId = result.bookid(),
                             .bookName = book ? book->name : result.bookname(),
                             .bookCover = book ? book->cover : "",
                             .seconds = seconds,
                             .pacedSeconds = pacedSeconds,
                             .averageSpeed = isSpeedKept ? result.thisaveragespeed() : 0,
                             .isTask = result.entrancetype() == kTaskEntrance,
                             .isBookFinished = isBookFinished});
  RequestReaderSettle_S2C reply;
  PlaceOnCurve(result.thisaveragespeed(), reply);
  call.ReadForReply(AddHistoryAndRanking);
  return reply;
}

RequestBookDetail_S2C DescribeBook(Call& call, const RequestBookDetail_C2S& request) {
  const BookDetail book = DetailOf(call, RequireBook(call, request.bookid()));
  RequestBookDetail_S2C reply;
  reply.set_isonbookshelf(book.bookchoice());
  reply.set_readingnum(book.readingnum());
  // Characters a minute: the book's readers on average, and for the caller their own recent pace, or else the readers'.
  const auto readers =
      call.db.First("SELECT speeds * 1.0 / readings AS speed FROM bookSpeeds WHERE book = ?", book.bookid());
  const double average = readers ? readers->Real("speed") : 0;
  const double own = RecentSpeed(call);
  reply.set_avgreadspeed(fmt::format("{:.0f}", average));
  reply.set_recreadspeed(fmt::format("{:.0f}", own > 0 ? own : average));
  return reply;
}

const DomainEntry kReadings("readings", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE readings (
      id INTEGER PRIMARY KEY,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      mode INTEGER NOT NULL,
      book INTEGER NOT NULL,
      day INTEGER NOT NULL,
      seconds INTEGER NOT NULL,
      focus INTEGER NOT NULL,
      speed INTEGER NOT NULL,
      isOpen INTEGER NOT NULL DEFAULT 1);
    CREATE INDEX readings_of_users ON readings (user))");
  domain.Migrate(2, R"(
    CREATE TABLE reading_totals (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      seconds INTEGER NOT NULL);
    CREATE INDEX reading_totals_by_seconds ON reading_totals (seconds DESC, user);
    INSERT INTO reading_totals SELECT user, sum(seconds) FROM readings GROUP BY user)");

  // What the app reported beside what was counted, and when the user last opened a book or reported a reading.
  domain.Migrate(3, R"(
    ALTER TABLE readings ADD COLUMN claimed INTEGER NOT NULL DEFAULT 0;
    UPDATE readings SET claimed = seconds;
    CREATE TABLE readingClocks (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      since INTEGER NOT NULL))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(4, R"(
    ALTER TABLE reading_totals RENAME TO readingTotals;
    DROP INDEX reading_totals_by_seconds;
    CREATE INDEX readingTotalsBySeconds ON readingTotals (seconds DESC, user);
    DROP INDEX readings_of_users;
    CREATE INDEX readingsOfUsers ON readings (user))");
  // A settle finds the open reading and the day's seconds among a year's readings of the user's without reading them
  // all, and a book's detail its readers' speeds without reading everyone's readings: for each book, the readings that
  // have a speed and the sum of their speeds.
  domain.Migrate(5, R"(
    DROP INDEX readingsOfUsers;
    CREATE INDEX readingsOfUsers ON readings (user, day);
    CREATE INDEX openReadings ON readings (user) WHERE isOpen;
    CREATE TABLE bookSpeeds (
      book INTEGER PRIMARY KEY,
      readings INTEGER NOT NULL,
      speeds INTEGER NOT NULL);
    INSERT INTO bookSpeeds SELECT book, count(*), sum(speed) FROM readings WHERE speed > 0 GROUP BY book;
    CREATE TRIGGER readingSpeedAdded AFTER INSERT ON readings WHEN NEW.speed > 0 BEGIN
      INSERT INTO bookSpeeds VALUES (NEW.book, 1, NEW.speed)
        ON CONFLICT DO UPDATE SET readings = readings + 1, speeds = speeds + NEW.speed;
    END;
    CREATE TRIGGER readingSpeedChanged AFTER UPDATE OF speed ON readings WHEN OLD.speed <> NEW.speed BEGIN
      UPDATE bookSpeeds SET readings = readings - 1, speeds = speeds - OLD.speed WHERE book = OLD.book AND OLD.speed > 0;
      INSERT INTO bookSpeeds SELECT NEW.book, 1, NEW.speed WHERE NEW.speed > 0
        ON CONFLICT DO UPDATE SET readings = readings + 1, speeds = speeds + NEW.speed;
    END;
    CREATE TRIGGER readingSpeedGone AFTER DELETE ON readings WHEN OLD.speed > 0 BEGIN
      UPDATE bookSpeeds SET readings = readings - 1, speeds = speeds - OLD.speed WHERE book = OLD.book;
    END)");
  // The seconds that a user read a book, which a settle and the shelf ask of each book begun, read from the index alone
  // however many readings the user has of other books.
  domain.Migrate(6, "CREATE INDEX readingsOfBooks ON readings (user, book, seconds)");
  // The open reading found by all that a settle names of it: by the user alone, the index of the books weighs more,
  // and a settle would read every reading of its book to find the one that is open.
  domain.Migrate(7, R"(
    DROP INDEX openReadings;
    CREATE INDEX openReadings ON readings (user, mode, book) WHERE isOpen)");
  domain.Handle(Settle);
  domain.Handle(DescribeBook);
  domain.On(+[](Call& call, const BookOpened&) {
    EndReading(call);
    call.db.Run("REPLACE INTO readingClocks (user, since) VALUES (?, ?)", call.user, call.now);
  });
});

}  // namespace

void EndReading(Call& call) { call.db.Run("UPDATE readings SET isOpen = 0 WHERE user = ? AND isOpen", call.user); }

}  // namespace server
