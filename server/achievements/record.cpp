#include "server/achievements/record.h"

#include "server/achievements/medal_catalogue.h"
#include "server/achievements/medals.h"
#include "server/core/domain.h"
#include "server/core/events.h"
#include "server/library/books.h"

namespace server {
namespace {

// Each figure is a column of a row of the user's own, kept up to date as games, readings and days arrive, so that a
// settle's awards take as long on a year's history as on none.
constexpr Sql kTotals = "SELECT * FROM recordedTotals WHERE user = ?";
constexpr Sql kStandings = "SELECT * FROM recordedStandings WHERE user = ?";

struct Figure {
  std::string_view name;
  const Sql& row;
};

constexpr Figure kFigures[] = {
    {"games", kTotals},       {"gameSeconds", kTotals},  {"differentGames", kTotals}, {"readingSeconds", kTotals},
    {"readingDays", kTotals}, {"readingModes", kTotals}, {"speed", kTotals},          {"activeDays", kTotals},
    {"weekendDays", kTotals}, {"planDays", kStandings},  {"streak", kStandings},      {"ability", kStandings},
};
// The books read to their end follow the library's rule of the books read, which the statistics show too.
constexpr std::string_view kFinishedBooks = "books";

/// The calling user's figures, each row read once.
class Figures {
 public:
  explicit Figures(Call& call) : call(call) {}

  int64_t Of(std::string_view name) {
    if (name == kFinishedBooks) {
      if (!finishedBooks) finishedBooks = FinishedBookCount(call);
      return *finishedBooks;
    }
    const auto figure = std::ranges::find(kFigures, name, &Figure::name);
    if (figure == std::end(kFigures)) throw std::invalid_argument(fmt::format("nothing measures {}", name));
    auto [row, isNew] = rows.try_emplace(figure->row.text);
    if (isNew) row->second = call.db.First(figure->row, call.user);
    return row->second ? row->second->Long(name) : 0;
  }

 private:
  Call& call;
  std::map<const char*, std::optional<Row>> rows;
  std::optional<int64_t> finishedBooks;
};

/// What a call's events changed of the figures that are not kept as columns.
struct ChangedFigures {
  /// The books read to their end grow only as a reading reads one to its end; they are counted book by book.
  bool isBookFinished = false;
};

/// Done once at the end of a call, on everything that its events changed: a game's settle changes the figures of
/// games and the reading ability. A medal won is not measured again, so that a figure that only won medals measure
/// is not read; nor is one that the call cannot have changed, where it is not kept as a column: the books read to
/// their end are counted only after a reading read one to its end, and not on every settle of a child who has read
/// hundreds.
void AwardWhatIsReached(Call& call) {
  Figures figures(call);
  const bool isBookFinished = call.ForTheEnd<ChangedFigures>().isBookFinished;
  const auto won = WonMedalIds(call);
  std::map<MedalType, std::vector<int64_t>> reached;
  for (const Medal& medal : call.Memory<MedalCatalogue>().All()) {
    if (medal.family != MEDAL_TRAIN && !won.contains({medal.family, medal.id}) &&
        (isBookFinished || medal.series != kFinishedBooks) && figures.Of(medal.series) >= medal.target)
      reached[medal.family].push_back(medal.id);
  }
  for (const auto& [family, ids] : reached) AwardMedals(call, family, ids);
}

/// A day on which the user played or read, kept apart so that one user's days are found without reading anyone else's,
/// and the run of days that it ends or lengthens.
void RecordDay(Call& call) {
  if (!call.db.Run("INSERT OR IGNORE INTO recordedDays VALUES (?, ?)", call.user, call.today)) return;
  // A day before the latest, as when the clock has gone back, may join two runs: the latest is counted again.
  const auto latest = call.db.First("SELECT last FROM recordedStreaks WHERE user = ?", call.user);
  if (latest && call.today < latest->Long("last")) {
    call.db.Run(
        "WITH RECURSIVE run(day) AS (SELECT ?2 UNION ALL SELECT run.day - 1 FROM run WHERE EXISTS ("
        "  SELECT 1 FROM recordedDays WHERE user = ?1 AND day = run.day - 1)) "
        "UPDATE recordedStreaks SET score = (SELECT count(*) FROM run) WHERE user = ?1",
        call.user, latest->Long("last"));
    return;
  }
  call.db.Run(
      "INSERT INTO recordedStreaks VALUES (?1, 1, ?2) "
      "ON CONFLICT DO UPDATE SET score = CASE WHEN last = ?2 - 1 THEN score + 1 ELSE 1 END, last = ?2",
      call.user, call.today);
}

void RecordGame(Call& call, const GameFinished& game) {
  if (game.isSkipped) return;
  call.db.Run("INSERT INTO recordedGames VALUES (?, ?, ?, ?)", call.user, call.today, game.gameId, game.seconds);
  RecordDay(call);
  call.AtEnd(AwardWhatIsReached);
}

void RecordReading(Call& call, const ReadingSettled& reading) {
  call.db.Run("INSERT INTO recordedReadings VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", call.user, call.today,
              reading.readerId, reading.bookId, reading.bookName, reading.bookCover, reading.seconds,
              reading.averageSpeed, reading.isBookFinished, reading.pacedSeconds);
  RecordDay(call);
  if (reading.isBookFinished) call.ForTheEnd<ChangedFigures>().isBookFinished = true;
  call.AtEnd(AwardWhatIsReached);
}

void RecordPlanDay(Call& call, const PlanDayFinished& plan) {
  call.db.Run(
      "INSERT INTO recordedStandings (user, planDays, streak) VALUES (?1, ?2, ?3) "
      "ON CONFLICT DO UPDATE SET planDays = ?2, streak = ?3",
      call.user, plan.totalDays, plan.streak);
  call.AtEnd(AwardWhatIsReached);
}

void RecordAbility(Call& call, const ReadingAbilityChanged& ability) {
  call.db.Run("INSERT INTO recordedStandings (user, ability) VALUES (?1, ?2) ON CONFLICT DO UPDATE SET ability = ?2",
              call.user, ability.value);
  call.AtEnd(AwardWhatIsReached);
}

const DomainEntry kRecord("record", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE recordedGames (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      day INTEGER NOT NULL,
      game INTEGER NOT NULL,
      seconds INTEGER NOT NULL);
    CREATE INDEX recordedGamesByUser ON recordedGames (user);
    CREATE TABLE recordedReadings (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      day INTEGER NOT NULL,
      mode INTEGER NOT NULL,
      book INTEGER NOT NULL,
      name TEXT NOT NULL,
      cover TEXT NOT NULL,
      seconds INTEGER NOT NULL,
      speed INTEGER NOT NULL,
      isFinished INTEGER NOT NULL);
    CREATE INDEX recordedReadingsByUser ON recordedReadings (user);
    CREATE TABLE recordedStandings (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      planDays INTEGER,
      streak INTEGER,
      ability REAL);
    CREATE VIEW recordedDays AS SELECT user, day FROM recordedGames UNION SELECT user, day FROM recordedReadings)");
  // The view read everyone's games and readings to find one user's days.
  domain.Migrate(2, R"(
    DROP VIEW recordedDays;
    CREATE TABLE recordedDays (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      day INTEGER NOT NULL,
      PRIMARY KEY (user, day)) WITHOUT ROWID;
    INSERT INTO recordedDays SELECT user, day FROM recordedGames UNION SELECT user, day FROM recordedReadings)");
  // Each user's latest run of days, so that the ranking of runs reads a row for each user.
  domain.Migrate(3, R"(
    CREATE TABLE recordedStreaks (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      score INTEGER NOT NULL,
      last INTEGER NOT NULL);
    CREATE INDEX recordedStreaksByScore ON recordedStreaks (score DESC, user);
    INSERT INTO recordedStreaks
      SELECT user, score, max(last) FROM (
        SELECT user, count(*) AS score, max(day) AS last FROM (
          SELECT user, day, day - row_number() OVER (PARTITION BY user ORDER BY day) AS run FROM recordedDays)
        GROUP BY user, run)
      GROUP BY user)");
  // A user's rows lie among everyone's, a page each: the figures that a settle measures are read from indexes that
  // hold them side by side instead.
  domain.Migrate(4, R"(
    DROP INDEX recordedGamesByUser;
    CREATE INDEX recordedGamesByUser ON recordedGames (user, game, day, seconds);
    DROP INDEX recordedReadingsByUser;
    CREATE INDEX recordedReadingsByUser ON recordedReadings (user, day, mode, book, seconds, speed, isFinished))");
  // The figures that awards are measured by, counted as rows arrive instead of from all of a user's rows at every
  // settle; a row's checks for what is new look only where it can be. A speed counts once it has been kept up for a
  // minute; day 0 was a Thursday. The books read to their end are the library's to count, by progress as well as by
  // readings.
  domain.Migrate(5, R"(
    CREATE TABLE recordedTotals (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      games INTEGER NOT NULL DEFAULT 0,
      gameSeconds INTEGER NOT NULL DEFAULT 0,
      differentGames INTEGER NOT NULL DEFAULT 0,
      readingSeconds INTEGER NOT NULL DEFAULT 0,
      readingDays INTEGER NOT NULL DEFAULT 0,
      readingModes INTEGER NOT NULL DEFAULT 0,
      speed INTEGER,
      activeDays INTEGER NOT NULL DEFAULT 0,
      weekendDays INTEGER NOT NULL DEFAULT 0);
    CREATE TRIGGER recordedGamesCounted AFTER INSERT ON recordedGames BEGIN
      INSERT OR IGNORE INTO recordedTotals (user) VALUES (NEW.user);
      UPDATE recordedTotals SET
        games = games + 1,
        gameSeconds = gameSeconds + NEW.seconds,
        differentGames = differentGames + NOT EXISTS (
          SELECT 1 FROM recordedGames WHERE user = NEW.user AND game = NEW.game AND rowid <> NEW.rowid)
      WHERE user = NEW.user;
    END;
    CREATE TRIGGER recordedReadingsCounted AFTER INSERT ON recordedReadings BEGIN
      INSERT OR IGNORE INTO recordedTotals (user) VALUES (NEW.user);
      UPDATE recordedTotals SET
        readingSeconds = readingSeconds + NEW.seconds,
        readingDays = readingDays + CASE WHEN NEW.seconds > 0 THEN NOT EXISTS (
          SELECT 1 FROM recordedReadings
          WHERE user = NEW.user AND day = NEW.day AND seconds > 0 AND rowid <> NEW.rowid) ELSE 0 END,
        readingModes = readingModes + CASE WHEN NEW.seconds > 0 THEN NOT EXISTS (
          SELECT 1 FROM recordedReadings
          WHERE user = NEW.user AND mode = NEW.mode AND seconds > 0 AND rowid <> NEW.rowid) ELSE 0 END,
        speed = CASE WHEN NEW.seconds >= 60 THEN max(coalesce(speed, NEW.speed), NEW.speed) ELSE speed END
      WHERE user = NEW.user;
    END;
    CREATE TRIGGER recordedDaysCounted AFTER INSERT ON recordedDays BEGIN
      INSERT OR IGNORE INTO recordedTotals (user) VALUES (NEW.user);
      UPDATE recordedTotals SET activeDays = activeDays + 1, weekendDays = weekendDays + (NEW.day % 7 IN (2, 3))
      WHERE user = NEW.user;
    END;
    INSERT INTO recordedTotals
      SELECT user,
        (SELECT count(*) FROM recordedGames WHERE user = u.user),
        (SELECT coalesce(sum(seconds), 0) FROM recordedGames WHERE user = u.user),
        (SELECT count(DISTINCT game) FROM recordedGames WHERE user = u.user),
        (SELECT coalesce(sum(seconds), 0) FROM recordedReadings WHERE user = u.user),
        (SELECT count(DISTINCT day) FROM recordedReadings WHERE user = u.user AND seconds > 0),
        (SELECT count(DISTINCT mode) FROM recordedReadings WHERE user = u.user AND seconds > 0),
        (SELECT max(speed) FROM recordedReadings WHERE user = u.user AND seconds >= 60),
        (SELECT count(*) FROM recordedDays WHERE user = u.user),
        (SELECT count(*) FROM recordedDays WHERE user = u.user AND day % 7 IN (2, 3))
      FROM (SELECT user FROM recordedGames UNION SELECT user FROM recordedReadings UNION SELECT user FROM recordedDays) AS u)");
  // A speed, and a mode, count only for the time that a reading kept to a pace: a read page that is held is reading
  // time, but neither. A mode counts once it has been read at a pace for as long as a report takes. The rows kept
  // count as they did.
  domain.Migrate(6, R"(
    ALTER TABLE recordedReadings ADD COLUMN pacedSeconds INTEGER NOT NULL DEFAULT 0;
    UPDATE recordedReadings SET pacedSeconds = CASE WHEN seconds > 0 THEN max(seconds, 30) ELSE 0 END;
    DROP TRIGGER recordedReadingsCounted;
    CREATE TRIGGER recordedReadingsCounted AFTER INSERT ON recordedReadings BEGIN
      INSERT OR IGNORE INTO recordedTotals (user) VALUES (NEW.user);
      UPDATE recordedTotals SET
        readingSeconds = readingSeconds + NEW.seconds,
        readingDays = readingDays + CASE WHEN NEW.seconds > 0 THEN NOT EXISTS (
          SELECT 1 FROM recordedReadings
          WHERE user = NEW.user AND day = NEW.day AND seconds > 0 AND rowid <> NEW.rowid) ELSE 0 END,
        readingModes = readingModes + CASE WHEN NEW.pacedSeconds >= 30 THEN NOT EXISTS (
          SELECT 1 FROM recordedReadings
          WHERE user = NEW.user AND mode = NEW.mode AND pacedSeconds >= 30 AND rowid <> NEW.rowid) ELSE 0 END,
        speed = CASE WHEN NEW.pacedSeconds >= 60 THEN max(coalesce(speed, NEW.speed), NEW.speed) ELSE speed END
      WHERE user = NEW.user;
    END)");
  // The cards' favourite game and book and the games played last, from a row for each game and each book of the
  // user's, counted as games and readings arrive, instead of from all of a year's: a book keeps the name and the cover
  // of its latest reading.
  domain.Migrate(7, R"(
    CREATE TABLE recordedGameCounts (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      game INTEGER NOT NULL,
      plays INTEGER NOT NULL,
      lastPlay INTEGER NOT NULL,
      PRIMARY KEY (user, game)) WITHOUT ROWID;
    INSERT INTO recordedGameCounts SELECT user, game, count(*), max(rowid) FROM recordedGames GROUP BY user, game;
    CREATE TRIGGER recordedGamesOfEachGame AFTER INSERT ON recordedGames BEGIN
      INSERT INTO recordedGameCounts VALUES (NEW.user, NEW.game, 1, NEW.rowid)
        ON CONFLICT DO UPDATE SET plays = plays + 1, lastPlay = NEW.rowid;
    END;
    CREATE TABLE recordedBookTimes (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      book INTEGER NOT NULL,
      seconds INTEGER NOT NULL,
      name TEXT NOT NULL,
      cover TEXT NOT NULL,
      PRIMARY KEY (user, book)) WITHOUT ROWID;
    INSERT INTO recordedBookTimes SELECT user, book, seconds, name, cover FROM (
      SELECT user, book, sum(seconds) AS seconds, name, cover, max(rowid) FROM recordedReadings GROUP BY user, book);
    CREATE TRIGGER recordedReadingsOfEachBook AFTER INSERT ON recordedReadings BEGIN
      INSERT INTO recordedBookTimes VALUES (NEW.user, NEW.book, NEW.seconds, NEW.name, NEW.cover)
        ON CONFLICT DO UPDATE SET seconds = seconds + NEW.seconds, name = NEW.name, cover = NEW.cover;
    END)");
  // A book's last reading, which tells whether an own book is read to its end, found without reading the user's others:
  // the books read are counted on every settle, for each of the user's own books.
  domain.Migrate(8, "CREATE INDEX recordedReadingsOfBooks ON recordedReadings (user, book)");
  // Whether a book's last reading read it to its end, kept with its time, and the books so read found without the
  // others: the books read to their end are counted on every settle, and a child may hold many books begun.
  domain.Migrate(9, R"(
    ALTER TABLE recordedBookTimes ADD COLUMN isFinished INTEGER NOT NULL DEFAULT 0;
    UPDATE recordedBookTimes SET isFinished = (
      SELECT isFinished FROM recordedReadings
      WHERE user = recordedBookTimes.user AND book = recordedBookTimes.book ORDER BY rowid DESC LIMIT 1);
    CREATE INDEX recordedBooksFinished ON recordedBookTimes (user, isFinished, book);
    DROP TRIGGER recordedReadingsOfEachBook;
    CREATE TRIGGER recordedReadingsOfEachBook AFTER INSERT ON recordedReadings BEGIN
      INSERT INTO recordedBookTimes VALUES (NEW.user, NEW.book, NEW.seconds, NEW.name, NEW.cover, NEW.isFinished)
        ON CONFLICT DO UPDATE SET seconds = seconds + NEW.seconds, name = NEW.name, cover = NEW.cover,
          isFinished = NEW.isFinished;
    END)");
  // Nothing looks for a book's readings by the book since its last reading's mark is kept with its time: the index
  // only cost each reading's settle a tree more to write.
  domain.Migrate(10, "DROP INDEX recordedReadingsOfBooks");
  domain.On(RecordGame);
  domain.On(RecordReading);
  domain.On(RecordPlanDay);
  domain.On(RecordAbility);
});

}  // namespace

int64_t Measure(Call& call, std::string_view name) { return Figures(call).Of(name); }

double LatestReadingAbility(Call& call) {
  const auto row = call.db.First("SELECT ability FROM recordedStandings WHERE user = ?", call.user);
  return row ? row->Real("ability") : 0;
}

std::vector<int> RecentGames(Call& call, int count) {
  std::vector<int> games;
  for (const Row& row : call.db.Rows(
           "SELECT game FROM recordedGameCounts WHERE user = ? ORDER BY lastPlay DESC LIMIT ?", call.user, count)) {
    games.push_back(row.Int("game"));
  }
  return games;
}

int FavouriteGame(Call& call) {
  return static_cast<int>(call.db.Number(
      "SELECT game FROM recordedGameCounts WHERE user = ? ORDER BY plays DESC, lastPlay DESC LIMIT 1", call.user));
}

std::optional<FavoriteBook> FavouriteBook(Call& call) {
  const auto row = call.db.First(
      "SELECT name, cover FROM recordedBookTimes WHERE user = ? ORDER BY seconds DESC LIMIT 1", call.user);
  if (!row) return std::nullopt;
  FavoriteBook book;
  book.set_bookname(row->Text("name"));
  book.set_bookpictureurl(call.AddressOf(row->Text("cover")));
  return book;
}

}  // namespace server
