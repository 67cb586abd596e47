#include <build_paths.h>

#include <fstream>

#include "server/achievements/medal_catalogue.h"
#include "server/achievements/medals.h"
#include "server/achievements/record.h"
#include "server/core/events.h"
#include "server/library/books.h"
#include "tests/server/hot_paths.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

std::vector<int64_t> IdsOf(const MedalData& data) {
  std::vector<int64_t> ids;
  for (const MedalList& medal : data.medallist()) ids.push_back(medal.medalid());
  return ids;
}

class AchievementsTest : public ServerTest {
 protected:
  void Happen(const auto& event) {
    As(client, [&](Call& call) { call.Notify(event); });
  }

  /// How often the books read to their end have been counted.
  int64_t BooksCounted() {
    int64_t runs = 0;
    server->Transact([&](Call& call) {
      for (const auto& [statement, work] : call.db.WorkOfKept()) {
        if (statement.find("FROM recordedBookTimes AS times") != statement.npos) runs += work.runs;
      }
    });
    return runs;
  }

  std::vector<int64_t> PushedMedals() {
    std::vector<int64_t> ids;
    for (const Msg_S2C& push : socket.Pushes(client)) {
      std::ranges::copy(IdsOf(push.obtainnewmedal().medallist()), std::back_inserter(ids));
    }
    return ids;
  }

  std::pair<int64_t, int64_t> Titles() {
    const auto tab = client.Ask<RequestMyPage_S2C>(RequestMyPage_C2S());
    return {tab.titleid(), tab.nextleveltitleid()};
  }

  const Client client = SignIn();
  Socket socket{*server};
};

TEST_F(AchievementsTest, AMedalIsPushedOnceWhenItsMeasureIsReached) {
  constexpr int kTenMinutesOfReading = 3001;
  Happen(ReadingSettled{.bookId = 1, .seconds = 599});
  Happen(ReadingSettled{.bookId = 1, .seconds = 0, .averageSpeed = 5000});
  for (int i = 0; i < 10; ++i) Happen(GameFinished{.gameId = i, .isSkipped = true});
  EXPECT_THAT(PushedMedals(), IsEmpty());

  Happen(ReadingSettled{.bookId = 1, .seconds = 1});
  Happen(ReadingSettled{.bookId = 1, .seconds = 1});
  EXPECT_THAT(PushedMedals(), ElementsAre(kTenMinutesOfReading));
  const auto wall = client.Ask<RequestMedalList_S2C>(Make<RequestMedalList_C2S>("medalType: MEDAL_READER"));
  EXPECT_EQ(wall.medalcount(), 1);
  EXPECT_EQ(wall.medallist().medallist(0).time(), server->Now());
}

// A game's settle changes the figures of games and the reading ability, and a reading's the figures of readings and
// the ability too: each settle's awards are reckoned once, on all of it.
TEST_F(AchievementsTest, ASettleReckonsItsAwardsOnce) {
  const auto figuresRead = [&] {
    int64_t runs = 0;
    server->Transact([&](Call& call) {
      for (const auto& [statement, work] : call.db.WorkOfKept()) {
        if (statement.starts_with("SELECT") && statement.find("FROM recordedTotals") != statement.npos)
          runs += work.runs;
      }
    });
    return runs;
  };
  // Once to begin with, and then as the app sends them again.
  for (int round = 0; round < 2; ++round) {
    for (const auto& settle : hot_paths::Settles()) {
      Wait(hot_paths::MillisecondsBefore(*settle));
      const int before = figuresRead();
      client.Tell(*settle);
      const bool reckons = settle->GetTypeName() == RequestGameSettle_C2S().GetTypeName() ||
                           settle->GetTypeName() == RequestReaderSettle_C2S().GetTypeName();
      EXPECT_EQ(figuresRead() - before, reckons ? 1 : 0) << settle->GetTypeName() << " in round " << round;
    }
  }
}

// Figures are read for the medals still to be won: once all are won, a reading's settle no longer counts the books
// read to their end.
TEST_F(AchievementsTest, AMedalWonIsNotMeasuredAgain) {
  Happen(ReadingSettled{.bookId = 1, .seconds = 60, .isBookFinished = true});
  EXPECT_GT(BooksCounted(), 0);
  PushedMedals();
  As(client, [&](Call& call) {
    for (const Medal& medal : call.Memory<MedalCatalogue>().All()) {
      call.db.Run("INSERT OR IGNORE INTO wonMedals VALUES (?, ?, ?, ?)", call.user, medal.family, medal.id, call.now);
    }
  });
  const int64_t before = BooksCounted();
  Happen(ReadingSettled{.bookId = 1, .seconds = 3000, .isBookFinished = true});
  Happen(GameFinished{.gameId = 1, .seconds = 60});
  EXPECT_EQ(BooksCounted(), before);
  EXPECT_THAT(PushedMedals(), IsEmpty());
}

// The books read to their end grow only as a reading reads one to its end, and they are counted book by book: a game's
// settle and a reading that ends no book leave them uncounted, and the one that ends a book wins its medal.
TEST_F(AchievementsTest, TheBooksReadAreCountedOnlyAsABookIsReadToItsEnd) {
  constexpr int64_t kFirstBookRead = 3004;
  As(client, [&](Call& call) {
    call.db.Run("INSERT INTO importedBooks VALUES (?, 1, 'book', '/books/1.txt', 0, 0)", call.user);
  });
  Happen(GameFinished{.gameId = 1, .seconds = 60});
  Happen(ReadingSettled{.bookId = 1, .seconds = 60});
  EXPECT_EQ(BooksCounted(), 0);
  EXPECT_THAT(PushedMedals(), Not(Contains(kFirstBookRead)));
  Happen(ReadingSettled{.bookId = 1, .seconds = 60, .isBookFinished = true});
  EXPECT_EQ(BooksCounted(), 1);
  EXPECT_THAT(PushedMedals(), Contains(kFirstBookRead));
}

// A day kept late, as after the clock has stepped back, joins the runs on either side of it.
// The count of the books read to their end, which the medals measure, is the list's: an own book by its last reading
// and while it is on record, a book of the catalogue by its progress; and so after an upgrade from before it was kept.
TEST_F(AchievementsTest, TheBooksReadToTheirEndAreTheListsFinishedBooks) {
  As(client, [&](Call& call) {
    call.db.Run(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5) "
        "INSERT INTO importedBooks SELECT ?, i, 'book ' || i, '/books/' || i || '.txt', i, 0 FROM n",
        call.user);
  });
  for (const auto& [book, isFinished] : std::vector<std::pair<int64_t, bool>>{
           {1, true}, {2, true}, {2, false}, {3, true}, {4, false}, {4, true}, {5, true}}) {
    Happen(ReadingSettled{.bookId = book, .seconds = 60, .isBookFinished = isFinished});
  }
  As(client, [&](Call& call) {
    call.db.Run("UPDATE importedBooks SET isDeleted = 1 WHERE user = ? AND id = 5", call.user);
    // A book of the catalogue at its end, whose readings took long enough for all of it, and one that did not.
    for (const int64_t book : {hot_paths::kSettledBook, hot_paths::kSettledBook + 1}) {
      call.db.Run(
          "INSERT INTO userBooks (user, book, usedAt, percent) VALUES (?, ?, 0, 100) "
          "ON CONFLICT DO UPDATE SET percent = 100",
          call.user, book);
    }
    call.db.Run(
        "INSERT INTO readings (user, mode, book, day, seconds, focus, speed, isOpen) "
        "VALUES (?, 1, ?, 0, 360000, 0, 0, 0)",
        call.user, hot_paths::kSettledBook);
  });
  const auto expectTheListsCount = [&](int64_t finished, const char* when) {
    As(client, [&](Call& call) {
      EXPECT_EQ(std::ranges::count_if(BooksRead(call), &BookDetail::isfinishread), finished) << when;
      EXPECT_EQ(FinishedBookCount(call), finished) << when;
    });
  };
  expectTheListsCount(4, "as they come");
  // As a database was before the mark of a book's last reading was kept.
  server->Transact([](Call& call) {
    call.db.RunScript(R"(
      DROP INDEX recordedBooksFinished;
      ALTER TABLE recordedBookTimes DROP COLUMN isFinished;
      DROP TRIGGER recordedReadingsOfEachBook;
      CREATE TRIGGER recordedReadingsOfEachBook AFTER INSERT ON recordedReadings BEGIN
        INSERT INTO recordedBookTimes VALUES (NEW.user, NEW.book, NEW.seconds, NEW.name, NEW.cover)
          ON CONFLICT DO UPDATE SET seconds = seconds + NEW.seconds, name = NEW.name, cover = NEW.cover;
      END;
      DELETE FROM migrations WHERE domain = 'record' AND number = 9)");
  });
  Relaunch();
  expectTheListsCount(4, "after an upgrade");
  Happen(ReadingSettled{.bookId = 1, .seconds = 60, .isBookFinished = false});
  expectTheListsCount(3, "read again");
}

TEST_F(AchievementsTest, TheKeptStreakIsARecountOfTheKeptDays) {
  const auto streak = [&] {
    int64_t kept = 0;
    As(client, [&](Call& call) {
      kept = call.db.Number("SELECT score FROM recordedStreaks WHERE user = ?", call.user);
      EXPECT_EQ(call.db.Number("SELECT max(day) FROM recordedDays WHERE user = ?", call.user),
                call.db.Number("SELECT last FROM recordedStreaks WHERE user = ?", call.user));
    });
    return kept;
  };
  // Days 0, 2 and 3; then day 1, and day 3 again.
  for (const Time step : {0 * kDay, 2 * kDay, kDay}) {
    Wait(step);
    Happen(GameFinished{.gameId = 1, .seconds = 60});
  }
  EXPECT_EQ(streak(), 2);
  for (const Time step : {-2 * kDay, 2 * kDay}) {
    Wait(step);
    Happen(GameFinished{.gameId = 1, .seconds = 60});
    EXPECT_EQ(streak(), 4);
  }
}

TEST_F(AchievementsTest, TitlesFollowThePlanDaysToTheTop) {
  EXPECT_THAT(Titles(), testing::Pair(0, 1));
  Happen(PlanDayFinished{.totalDays = 3, .streak = 1});
  EXPECT_THAT(Titles(), testing::Pair(2, 3));
  Happen(PlanDayFinished{.totalDays = 1000, .streak = 1});
  EXPECT_EQ(Titles().first, Titles().second);
}

TEST_F(AchievementsTest, TheCardsShowWhatWasReallyDone) {
  for (const int game : {8, 3, 8, 5}) Happen(GameFinished{.gameId = game, .seconds = 60});
  Wait(kDay);
  Happen(ReadingSettled{.bookId = 1, .bookName = "短", .seconds = 100, .isBookFinished = true});
  Happen(ReadingSettled{.bookId = 1, .bookName = "短", .seconds = 100, .isBookFinished = true});
  Happen(ReadingSettled{.bookId = 2, .bookName = "长", .bookCover = "books/2.png", .seconds = 300});
  Happen(ReadingAbilityChanged{12.34});

  const auto card = client.Ask<RequestUserTrainInfo_S2C>(RequestUserTrainInfo_C2S());
  EXPECT_EQ(card.totaltraintime(), 240);
  EXPECT_EQ(card.totalreadtime(), 500);
  EXPECT_EQ(card.totaltraindays(), 2);
  EXPECT_EQ(card.totalabilityscore(), "12") << "a whole number, as every screen shows an ability";
  EXPECT_EQ(card.favouritegameid(), 8);
  EXPECT_EQ(card.favouritebook().bookpictureurl(), server->Url() + "/store/books/2.png");
  EXPECT_THAT(client.Ask<RequestUserMessage_S2C>(RequestUserMessage_C2S()).latelytrain(), ElementsAre(5, 8, 3));
  EXPECT_EQ(SignIn("13800000002").Ask<RequestUserTrainInfo_S2C>(RequestUserTrainInfo_C2S()).totalreadtime(), 0);
}

TEST_F(AchievementsTest, TheFiguresKeptAsRowsArriveAreThoseOfAllTheRows) {
  // Each figure as every one of the user's rows gives it.
  const std::pair<std::string_view, Sql> kFromTheRows[] = {
      {"games", "SELECT count(*) FROM recordedGames WHERE user = ?"},
      {"gameSeconds", "SELECT sum(seconds) FROM recordedGames WHERE user = ?"},
      {"differentGames", "SELECT count(DISTINCT game) FROM recordedGames WHERE user = ?"},
      {"readingSeconds", "SELECT sum(seconds) FROM recordedReadings WHERE user = ?"},
      {"readingDays", "SELECT count(DISTINCT day) FROM recordedReadings WHERE user = ? AND seconds > 0"},
      {"readingModes", "SELECT count(DISTINCT mode) FROM recordedReadings WHERE user = ? AND pacedSeconds >= 30"},
      {"speed", "SELECT max(speed) FROM recordedReadings WHERE user = ? AND pacedSeconds >= 60"},
      {"activeDays", "SELECT count(*) FROM recordedDays WHERE user = ?"},
      {"weekendDays", "SELECT count(*) FROM recordedDays WHERE user = ? AND day % 7 IN (2, 3)"},
  };
  const auto expectTheRowsFigures = [&](std::string_view when) {
    As(client, [&](Call& call) {
      for (const auto& [name, sql] : kFromTheRows) {
        EXPECT_EQ(Measure(call, name), call.db.Number(sql, call.user)) << name << " " << when;
        EXPECT_GT(Measure(call, name), 0) << name << " " << when;
      }
    });
  };
  // A week, a weekend among it: the same game twice, a day with only a reading of no time, a book finished twice,
  // a mode read for no time, a fast reading too short to count, and one whose page was held after a short pace.
  for (int day = 0; day < 7; ++day) {
    Happen(GameFinished{.gameId = 1 + day % 3, .seconds = 60});
    Happen(GameFinished{.gameId = 9, .seconds = 30, .isSkipped = day == 2});
    Happen(ReadingSettled{.readerId = 1 + day % 2,
                          .bookId = 1 + day % 2,
                          .seconds = 100 * day,
                          .pacedSeconds = 100 * day,
                          .averageSpeed = 400 + day,
                          .isBookFinished = day >= 4});
    Happen(ReadingSettled{.readerId = 5, .bookId = 3, .seconds = 0, .averageSpeed = 900});
    Happen(ReadingSettled{.readerId = 2, .bookId = 3, .seconds = 59, .pacedSeconds = 59, .averageSpeed = 2000});
    Happen(ReadingSettled{.readerId = 6, .bookId = 3, .seconds = 300, .pacedSeconds = 20, .averageSpeed = 2500});
    Wait(kDay);
  }
  expectTheRowsFigures("as they come");

  // As a database was before the figures were kept.
  server->Transact([](Call& call) {
    call.db.RunScript(
        "DROP TABLE recordedTotals; DROP TRIGGER recordedGamesCounted; DROP TRIGGER recordedReadingsCounted; "
        "DROP TRIGGER recordedDaysCounted; ALTER TABLE recordedReadings DROP COLUMN pacedSeconds; "
        "DROP TABLE recordedGameCounts; DROP TABLE recordedBookTimes; DROP INDEX IF EXISTS recordedReadingsOfBooks; "
        "DROP TRIGGER recordedGamesOfEachGame; DROP TRIGGER recordedReadingsOfEachBook; "
        "DELETE FROM migrations WHERE domain = 'record' AND number >= 5");
  });
  Relaunch();
  expectTheRowsFigures("after an upgrade");
}

TEST_F(AchievementsTest, TrainingMedalsAreListedByAbilityAndGroupedByGrade) {
  const TemporaryFolder folder;
  std::filesystem::copy(VELORIN_CONTENT_FOLDER "/tables", folder.Path());
  std::ofstream(folder.Path() / "trainmedal.json") << R"([
      {"MedalId": 1, "GameId": 2, "Grade": 1, "Ability": 10}, {"MedalId": 2, "GameId": 2, "Grade": 1, "Ability": 10},
      {"MedalId": 3, "GameId": 2, "Grade": 2, "Ability": 10}, {"MedalId": 4, "GameId": 1, "Grade": 1, "Ability": 20}])";
  As(client, [&](Call& call) {
    Tables tables(folder.Path());
    call.Memory<MedalCatalogue>() = MedalCatalogue(tables);
    AwardMedals(call, MEDAL_TRAIN, {4});
  });

  EXPECT_EQ(socket.Pushes(client).at(0).obtainnewmedal().medallist().gametypeability(), READ_TYPE_MEMORY);
  const auto wall = Make<RequestMedalList_C2S>("medalType: MEDAL_TRAIN gameTypeAbility: READ_TYPE_VISION");
  EXPECT_THAT(IdsOf(client.Ask<RequestMedalList_S2C>(wall).medallist()), ElementsAre(1, 2, 3));
  const auto detail = Make<RequestMedalDetail_C2S>("medalType: MEDAL_TRAIN medalId: 2");
  EXPECT_THAT(IdsOf(client.Ask<RequestMedalDetail_S2C>(detail).medallist()), ElementsAre(1, 2));
}

}  // namespace
}  // namespace server
