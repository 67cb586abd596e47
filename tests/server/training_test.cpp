/*
 * Checks how games and readings become training: the daily plan, the streaks and totals, the
 * abilities, and the pages that show them. Most tests send finished games and settled readings
 * straight into the server as events, move its clock by days with Wait, and then read the results
 * through the same requests a client makes. The order of events and waits matters, since each
 * event counts for the day on which the clock stands. The last tests also settle real books and
 * count the database's work.
 */
#include "server/core/events.h"
#include "server/training/abilities.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

using testing::ElementsAre;

// One signed-in user with helpers that act or ask for that user. Plan and Report ask the server
// anew at each call, so a test that needs one consistent picture keeps the reply.
class TrainingTest : public ServerTest {
 protected:
  RequestAbilityTraining_S2C Plan() const { return user.Ask<RequestAbilityTraining_S2C>(RequestAbilityTraining_C2S()); }
  RequestTaskReport_S2C Report() const { return user.Ask<RequestTaskReport_S2C>(RequestTaskReport_C2S()); }
  int CurrentMode() const { return user.Ask<RequestUserCurrentMode_S2C>(RequestUserCurrentMode_C2S()).patternid(); }

  // Sends the event that a finished game raises, inside a call made as this user, so a test can
  // choose the score, the grade and the standing freely.
  void Play(GameFinished game) {
    As(user, [&](Call& call) { call.Notify(game); });
  }
  // A reading of 90 seconds at 600 characters a minute. The tests' expected times and speeds are
  // worked out from these two numbers.
  void Read(bool isTask) {
    As(user, [&](Call& call) {
      call.Notify(ReadingSettled{.readerId = 1, .seconds = 90, .averageSpeed = 600, .isTask = isTask});
    });
  }
  // Asks the plan which task is due and reports the result that fits it: a reading for a reading
  // task, otherwise a game with the id the plan names. Both are marked as tasks, without which the
  // plan would not move.
  void DoTask() {
    const TodayTask task = Plan().todaytask();
    if (task.tasktype() == READER_TYPE) return Read(true);
    Play({.gameId = task.taskid(), .ability = READ_TYPE_VISION, .grade = 1, .score = 500, .isTask = true});
  }
  void DoDay() {
    // The number of tasks is read once, before the first is done. It is the day's whole number, so
    // the day must not have been begun.
    for (int left = Plan().todaytask().taskcount(); left > 0; --left) DoTask();
  }
  // Gives the ability's value on the server's scale, which ends at kAbilityTotal.
  double Ability(GameAbility ability) {
    double value = 0;
    As(user, [&](Call& call) { value = AbilityOf(call, ability); });
    return value;
  }

  Client user = SignIn();
};

// A task needs the right kind of result, the right game and the task mark together. The three
// results below each miss one of them.
TEST_F(TrainingTest, ATaskAdvancesOnlyOnItsOwnResult) {
  const int first = Plan().todaytask().taskid();
  // The right game, but played outside the plan.
  Play({.gameId = first, .ability = READ_TYPE_VISION, .grade = 1, .score = 500, .isTask = false});
  // Played as a task, but another game than the one due.
  Play({.gameId = first + 1, .ability = READ_TYPE_VISION, .grade = 1, .score = 500, .isTask = true});
  // A reading as a task while a game is due.
  Read(true);
  EXPECT_EQ(Plan().todaytask().tasknumber(), "1");
  EXPECT_EQ(Plan().todaytask().taskid(), first);

  // The games come first and the reading last, so as many tasks as there are games lead up to the
  // reading.
  for (int games = Plan().gameidlist_size(); games > 0; --games) DoTask();
  // A reading outside the plan leaves the last task open, just as a game outside it did.
  Read(false);
  EXPECT_EQ(Plan().todaytask().tasktype(), READER_TYPE);
  EXPECT_FALSE(Plan().todaytask().taskfinish());

  // The first of these finishes the day. The second finds no task left and must not push the plan
  // into its next day, so taskday stays 1.
  Read(true);
  Read(true);
  EXPECT_TRUE(Plan().todaytask().taskfinish());
  EXPECT_EQ(Plan().taskday(), 1);
}

TEST_F(TrainingTest, ADayOfGamesOrReadingsOutsideThePlanIsATrainingDay) {
  // No task mark is given, so this counts as training but finishes nothing in the plan.
  Play({.gameId = 1, .ability = READ_TYPE_VISION, .grade = 1, .score = 500});
  EXPECT_EQ(Plan().cumulativetraindays(), 1);
  EXPECT_EQ(Plan().seriestraindays(), 1);
  EXPECT_FALSE(Plan().todaytask().taskfinish());
  Wait(kDay);
  // The second day has a reading and no game; either kind makes a training day.
  Read(false);
  Wait(kDay);
  Play({.gameId = 1, .ability = READ_TYPE_VISION, .grade = 1, .score = 500, .isSkipped = true});
  // A skipped game is no training, but the run that ended yesterday still stands, and the ranking says the same.
  const RequestAbilityTraining_S2C plan = Plan();
  // Two of the three days count, the skipped game's day does not, and taskday stays 1 because no
  // day of the plan was finished.
  EXPECT_EQ(plan.cumulativetraindays(), 2);
  EXPECT_EQ(plan.seriestraindays(), 2);
  EXPECT_EQ(plan.taskday(), 1);
  const auto ranking =
      user.Ask<RequestRankingList_S2C>(Make<RequestRankingList_C2S>("rankingType: RANKING_CONTINUOUS_TRAIN"));
  ASSERT_EQ(ranking.rankinglist_size(), 1);
  EXPECT_EQ(ranking.rankinglist(0).num(), "2");
  EXPECT_EQ(ranking.yourselfnum(), "2");
}

TEST_F(TrainingTest, TheDaysTrainedBeforeAnUpgradeStayCounted) {
  Play({.gameId = 1, .ability = READ_TYPE_VISION, .grade = 1, .score = 500});
  Wait(kDay);
  Read(false);
  // As a database was before the days were kept apart from the games and readings.
  server->Transact([](Call& call) {
    // Takes the database back to the first migration of its record part: the later tables and
    // triggers go, and so do the entries that mark those migrations as done, or they would not run
    // again. The view comes last because it takes the name of a table dropped at the start, and
    // SQLite keeps tables and views under one set of names.
    call.db.RunScript(
        "DROP TABLE recordedDays; DROP TABLE recordedStreaks; DROP TABLE recordedTotals; "
        "DROP TRIGGER recordedGamesCounted; DROP TRIGGER recordedReadingsCounted; "
        "ALTER TABLE recordedReadings DROP COLUMN pacedSeconds; "
        "DROP TABLE recordedGameCounts; DROP TABLE recordedBookTimes; DROP INDEX IF EXISTS recordedReadingsOfBooks; "
        "DROP TRIGGER recordedGamesOfEachGame; DROP TRIGGER recordedReadingsOfEachBook; "
        "DELETE FROM migrations WHERE domain = 'record' AND number > 1; "
        "CREATE VIEW recordedDays AS SELECT user, day FROM recordedGames UNION SELECT user, day FROM recordedReadings");
  });
  // Starting again runs the removed migrations on the old form, which must work the days out from
  // the games and readings already stored.
  Relaunch();
  // The client keeps its own copy of the address, which can differ after the relaunch.
  user.url = server->Url();
  EXPECT_EQ(Plan().cumulativetraindays(), 2);
  EXPECT_EQ(Plan().seriestraindays(), 2);
  // One more day shows that new readings are added to the converted counts: 2 and 1 make 3, in the
  // plan, the report and the ranking alike.
  Wait(kDay);
  Read(false);
  EXPECT_EQ(Plan().cumulativetraindays(), 3);
  EXPECT_EQ(Report().seriestraindays(), 3);
  EXPECT_EQ(Report().rankingrecord().yourselfnum(), "3");
}

TEST_F(TrainingTest, TheNextDayRotatesTheGamesOfAnAbilityThatHasSeveral) {
  const int first = Plan().todaytask().taskid();
  // Counts the games in the table that share the first task's ability, because the outcome depends
  // on the content: with a single game there is nothing to rotate to.
  int64_t ofItsAbility = 0;
  As(user, [&](Call& call) {
    const auto abilityOf = [](const Json& row) { return row.at("GameAbilityMainType").get<std::string>(); };
    ofItsAbility = std::ranges::count(call.tables.Rows("gameconfig"), abilityOf(*call.tables.Find("gameconfig", first)),
                                      abilityOf);
  });
  DoTask();
  Wait(kDay);
  // Yesterday's plan was left after one task, yet the new day starts at its first task again.
  EXPECT_EQ(Plan().todaytask().tasknumber(), "1");
  // Both sides must agree: another game when the ability has several, and the same one when it has
  // just one.
  EXPECT_EQ(Plan().todaytask().taskid() != first, ofItsAbility > 1);
}

TEST_F(TrainingTest, AMissedDayEndsTheStreakButNotTheTotal) {
  // Two full days, after which the clock stands on a third day that has not been trained.
  for (int day = 0; day < 2; ++day) {
    DoDay();
    Wait(kDay);
  }
  // Today may still be trained, so the run that ended yesterday counts in full.
  EXPECT_EQ(Plan().seriestraindays(), 2);
  EXPECT_FALSE(Plan().todaytask().taskfinish());
  Wait(kDay);
  // Now a whole day lies between, which ends the run, and without a run the user has no rank.
  EXPECT_EQ(Plan().seriestraindays(), 0);
  EXPECT_EQ(Report().rankingrecord().youselfrank(), -1);

  DoDay();
  const RequestTaskReport_S2C report = Report();
  // The streak starts again at 1 while the total goes on from 2 to 3.
  EXPECT_EQ(report.seriestraindays(), 1);
  EXPECT_EQ(report.cumulativetraindays(), 3);
  EXPECT_EQ(report.readtime(), 2);
  EXPECT_EQ(report.rankingrecord().youselfrank(), 1);
  // Read from the end: today trained, yesterday missed, the two days before trained, and nothing
  // earlier.
  EXPECT_THAT(report.weekrecord(), ElementsAre(false, false, false, true, true, false, true));
}

TEST_F(TrainingTest, AModeChangeRebuildsOnlyADayThatHasNotBegun) {
  // A custom mode made of three kinds of task without the reading, so its day has no more tasks
  // than games.
  const auto withoutReading = Make<RequestMultiModalityTask_C2S>("patternId: MODE_SIX customPatternType: [1, 2, 3]");
  // The plan of a new user has one task more than its games, which is the reading.
  EXPECT_EQ(Plan().todaytask().taskcount(), Plan().gameidlist_size() + 1);
  user.Tell(withoutReading);
  EXPECT_EQ(Plan().todaytask().taskcount(), Plan().gameidlist_size());

  user.Tell(Make<RequestMultiModalityTask_C2S>("patternId: MODE_THREE"));
  DoTask();
  // The plan's whole text is kept, so that a change of any field would be noticed after the mode
  // is changed on a day already begun.
  const std::string begun = Plan().DebugString();
  user.Tell(withoutReading);
  EXPECT_EQ(Plan().DebugString(), begun);

  // Refused are a mode that is none, one that cannot be chosen here, and a custom list that names
  // a kind twice.
  for (const char* bad : {"patternId: NODE", "patternId: MODE_ONE", "patternId: MODE_SIX customPatternType: [1, 1, 2]"})
    EXPECT_EQ(user.ErrorOf(Make<RequestMultiModalityTask_C2S>("{}", bad)), ERRPR_PARAM_ERROR) << bad;
  // The last accepted mode is remembered although the begun day kept its tasks, and none of the
  // refused ones replaced it.
  EXPECT_EQ(CurrentMode(), MODE_SIX);
}

// The plan tells how many have one: each user once, through a new day's plan, a mode's change and an account's end.
TEST_F(TrainingTest, ThoseWhoHaveAPlanAreEachCountedOnce) {
  // Asking for the plan is what makes the user one of those who have one.
  EXPECT_EQ(Plan().joinnum(), 1);
  const Client other = SignIn("13800000002");
  EXPECT_EQ(other.Ask<RequestAbilityTraining_S2C>(RequestAbilityTraining_C2S()).joinnum(), 2);
  Wait(kDay);
  // The new day makes a new plan for the same user, which must not count again.
  EXPECT_EQ(Plan().joinnum(), 2);
  user.Tell(Make<RequestMultiModalityTask_C2S>("patternId: MODE_THREE"));
  EXPECT_EQ(Plan().joinnum(), 2);
  // Ending the account takes its plan out of the number.
  other.Tell(RequestCancelAccount_C2S());
  EXPECT_EQ(Plan().joinnum(), 1);
}

TEST_F(TrainingTest, AbilityFollowsGradeAndScoreSmoothly) {
  // A skipped game counts for nothing, however good its score, and neither does a score of 0.
  Play({.gameId = 1, .ability = READ_TYPE_MEMORY, .grade = 1, .score = 500, .isSkipped = true});
  Play({.gameId = 1, .ability = READ_TYPE_MEMORY, .grade = 1, .score = 0, .standing = 0.01});
  EXPECT_EQ(Ability(READ_TOTAL), 0);

  Play({.gameId = 1, .ability = READ_TYPE_MEMORY, .grade = 1, .score = 500});
  const double first = Ability(READ_MEMORY);
  EXPECT_GT(first, 0);
  // Reading ability is the mean of the four abilities and the reading speed's score, the untrained counting 0.
  EXPECT_DOUBLE_EQ(Ability(READ_TOTAL), first / 5);

  // Even a play near the top of everything raises the ability by a part of the way, staying below
  // four fifths of the scale.
  Play({.gameId = 1, .ability = READ_TYPE_MEMORY, .grade = 7, .score = 1'000'000, .standing = 0.99});
  EXPECT_GT(Ability(READ_MEMORY), first);
  EXPECT_LT(Ability(READ_MEMORY), 0.8 * kAbilityTotal);
  const double trained = Ability(READ_MEMORY);
  // A poor play after a good one leaves the ability where it was.
  Play({.gameId = 1, .ability = READ_TYPE_MEMORY, .grade = 1, .score = 0, .standing = 0.01});
  EXPECT_EQ(Ability(READ_MEMORY), trained);
  EXPECT_EQ(Ability(READ_VISION), 0);
  EXPECT_EQ(Report().abilitydescribe(0).score(), 1'000'000);
}

TEST_F(TrainingTest, StatisticsShowTheDaysNewestFirstAndKeepAnAbilityOverAMissedDay) {
  // Day one has one reading. The next day is missed, and the third has two readings and a game.
  Read(false);
  Wait(2 * kDay);
  Read(false);
  Read(false);
  Play({.gameId = 1, .ability = READ_TYPE_VISION, .grade = 7, .score = 500, .standing = 1});

  const auto reading = user.Ask<RequestReaderCensus_S2C>(
      Make<RequestReaderCensus_C2S>("readChangeCount: 4 readChangeInterval: 1 dayType: DAY"));
  // Hours for each day, newest first: 180 s / 3600 = 0.05 today, none yesterday, 90 / 3600 = 0.025
  // before that, and none on the day before the first reading.
  EXPECT_THAT(reading.censusreadchange(), ElementsAre("0.050000", "0.000000", "0.025000", "0.000000"));
  // Two readings on one day are one reading day, while the total time adds all three: 3 × 90 = 270
  // seconds.
  EXPECT_EQ(reading.accumulativereaddays(), 2);
  EXPECT_EQ(reading.totalreadtime(), 270);

  // Today's reading ability is (50 + 100) / 5 = 30. On the first day it was 50 / 5 = 10, and the
  // missed day repeats that 10 instead of falling to 0, as a value that is kept and not earned
  // anew each day.
  const auto record =
      user.Ask<RequestRecordCensus_S2C>(Make<RequestRecordCensus_C2S>("gameChangeCount: 4 gameChangeInterval: 1"));
  // 600 characters a minute score 50, and vision 100: a fifth of each.
  EXPECT_THAT(record.censusgameabilitychange(0).gameabilitychange(), ElementsAre("30", "10", "10", "0"));
  // Growth is in points of the scale, from 0 before the first training: reading ability 30, vision 100, memory none.
  EXPECT_EQ(record.censusability(0).abilityscale(), "0.300");
  EXPECT_EQ(record.censusability(1).abilityscale(), "1.000");
  EXPECT_EQ(record.censusability(2).abilityscale(), "0.000");
  // The number of points asked for has a limit, and a huge one is refused.
  EXPECT_TRUE(user.ErrorOf(Make<RequestRecordCensus_C2S>("gameChangeCount: 1000000 gameChangeInterval: 1")));
}

TEST_F(TrainingTest, TheQuestionnairesPassageIsTheFirstMeasureOfReadingSpeed) {
  EXPECT_EQ(Plan().readabilityvalue(), "0");
  user.Tell(Make<RequestResetUserInfo_C2S>("simpleInfo <guideProfession: AGE_12_DOWN>"));
  // A fifth of 30.8 is 6.16, which the plan shows as 6.
  user.Tell(Make<ReportUserFirstTaskPageStopTime_C2S>("stopTime: 40"));
  // 178 characters in 40 s are 267 a minute, which score 30.8 of 100: a fifth of reading ability. The test is taken
  // once, so a second time does not count.
  EXPECT_EQ(Plan().readabilityvalue(), "6");
  // 178 characters in 10 s would be 1068 a minute and score far higher, so an unchanged 6 shows
  // that this time was not taken.
  user.Tell(Make<ReportUserFirstTaskPageStopTime_C2S>("stopTime: 10"));
  EXPECT_EQ(Plan().readabilityvalue(), "6");
}

TEST_F(TrainingTest, TheAccountInvitesToTheExamAfterAWeekOfTrainingWithAReadingAbility) {
  const auto isInvited = [&] {
    return user.Ask<RequestUserInfo_S2C>(RequestUserInfo_C2S()).otherinfo().isshowvsrtpops();
  };
  // Plays that score nothing are training days that show no ability.
  for (int day = 0; day < 7; ++day) {
    EXPECT_FALSE(isInvited()) << "day " << day;
    Play({.gameId = 1, .ability = READ_TYPE_VISION, .grade = 1, .score = 0});
    Wait(kDay);
  }
  EXPECT_FALSE(isInvited());
  // The days are already there, so one play that scores is enough: the invitation needs both the
  // week and an ability.
  Play({.gameId = 1, .ability = READ_TYPE_VISION, .grade = 1, .score = 500});
  EXPECT_TRUE(isInvited());
}

TEST_F(TrainingTest, TheStatisticsTheCourseHomeAndTheCardShowTheSameBooksRead) {
  // The shelf's progress counts whether or not the last reading was settled, once the book has been read for long
  // enough; the user's own files go by their last reading. The trial books on the shelf are not begun, and an own
  // file that was never read or was deleted is not either.
  user.Tell(Make<RequestUserImportYourselfBook_C2S>(
      "ysBookDetail <ysBookName: 'a' ysBookUrl: '/a.txt'> ysBookDetail <ysBookName: 'b' ysBookUrl: '/b.txt'> "
      "ysBookDetail <ysBookName: 'c' ysBookUrl: '/c.txt'> ysBookDetail <ysBookName: 'd' ysBookUrl: '/d.txt'>"));
  // Each read for as long as the file of a thousand characters takes.
  const auto settle = [&](int book, const char* percent) {
    Wait(30 * kSecond);
    user.Ask<RequestReaderSettle_S2C>(Make<RequestReaderSettle_C2S>(
        "readerId: 1 bookId: {} entranceType: 2 readProgress: '{}' totalTime: 90 absorbedTime: 10 "
        "thisAverageSpeed: 600 bookCharacters: 1000 bookReadPage: 3",
        book, percent));
    Wait(kSecond);
  };
  user.Tell(Make<RequestUserBookshelfBookTop_C2S>("booIdList: 200003"));
  Wait(90 * kSecond);
  settle(200003, "60");
  // Settled at 60, the book is then moved to 100 by the shelf's progress alone, and that counts as
  // finished.
  user.Tell(Make<ReportUserReadBookProgress_C2S>("bookId: 200003 readProgress: '100'"));
  Wait(kSecond);
  settle(1, "100");
  // Book 2 is read to its end and then again from near its start. The last reading decides, so it
  // is being read and not finished.
  settle(2, "100");
  settle(2, "11.5");
  settle(4, "20");
  // Book 4 was begun and is now deleted, and book 3 was never opened, so neither may appear below.
  user.Tell(Make<RequestDeleteYourselfBook_C2S>("ysBookId: 4"));
  // This title has a progress and no settled reading, and it is the latest, so it comes first.
  user.Tell(Make<ReportUserReadBookProgress_C2S>("bookId: 200002 readProgress: '38.5'"));

  const auto census = user.Ask<RequestReaderCensus_S2C>(
      Make<RequestReaderCensus_C2S>("readChangeCount: 1 readChangeInterval: 1 dayType: DAY"));
  EXPECT_THAT(census.bookids(), ElementsAre(200002, 2, 1, 200003));
  // Finished are 200003 and book 1; still being read are 200002 and book 2.
  EXPECT_EQ(census.finishreadbookcount(), 2);
  EXPECT_EQ(census.readingbookcount(), 2);

  const auto home = user.Ask<RequestHomePageInfo_S2C>(RequestHomePageInfo_C2S());
  std::vector<int64_t> recent;
  for (const BookDetail& book : home.recentreading()) recent.push_back(book.bookid());
  EXPECT_THAT(recent, ElementsAre(200002, 2, 1, 200003));
  EXPECT_EQ(home.recentreading(0).bookreadscale(), "38.5");
  EXPECT_EQ(home.recentreading(1).bookname(), "b");
  EXPECT_EQ(home.recentreading(1).bookfile(), "/b.txt");
  EXPECT_FALSE(home.recentreading(1).isfinishread());
  EXPECT_TRUE(home.recentreading(2).isfinishread());

  // The card counts the same books read to their end, and a deleted file leaves both.
  const auto finished = [&] {
    const int census = user.Ask<RequestReaderCensus_S2C>(
                               Make<RequestReaderCensus_C2S>("readChangeCount: 1 readChangeInterval: 1 dayType: DAY"))
                           .finishreadbookcount();
    const int64_t card = user.Ask<RequestUserTrainInfo_S2C>(RequestUserTrainInfo_C2S()).finishreadcount();
    EXPECT_EQ(card, census);
    return census;
  };
  EXPECT_EQ(finished(), 2);
  // Book 1 was finished, so deleting it leaves 200003 as the one finished book in both places.
  user.Tell(Make<RequestDeleteYourselfBook_C2S>("ysBookId: 1"));
  EXPECT_EQ(finished(), 1);
}

// The analysis shows each ability's best play and how often it was played from a row kept for the ability, as the
// rankings are: on a year's plays its statements take as many of SQLite's steps as on a day's.
TEST_F(TrainingTest, TheAbilityAnalysisReadsARowAnAbilityWhateverThePlays) {
  Play({.gameId = 8, .ability = READ_TYPE_VISION, .grade = 2, .score = 300, .standing = 0.5});
  Play({.gameId = 9, .ability = READ_TYPE_VISION, .grade = 3, .score = 900, .standing = 0.9});
  // The highest score of the three, but at the lowest grade. With the same standing as the 900 at
  // grade 3, it is not the best play.
  Play({.gameId = 10, .ability = READ_TYPE_VISION, .grade = 1, .score = 950, .standing = 0.9});
  Play({.gameId = 21, .ability = READ_TYPE_MEMORY, .grade = 1, .score = 100, .standing = 0.2});
  const auto analysis = [&] { return user.Ask<RequestAbilityAnalysis_S2C>(RequestAbilityAnalysis_C2S()); };
  // Sums the steps that one analysis takes: the counters run on from earlier work, so each
  // statement's count before the request is taken off, and a statement not seen before starts from
  // 0.
  const auto stepsOfAnalysis = [&] {
    const auto before = server->WorkOfKept();
    analysis();
    int64_t steps = 0;
    for (const auto& [statement, work] : server->WorkOfKept()) {
      const auto earlier = before.find(statement);
      steps += work.steps - (earlier == before.end() ? 0 : earlier->second.steps);
    }
    return steps;
  };
  const auto shown = analysis().abilitydescribe();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0].gameid(), 9);
  EXPECT_EQ(shown[0].score(), 900);
  EXPECT_EQ(shown[0].gamedifficulty(), 3);
  EXPECT_EQ(shown[0].gamecount(), "3");
  EXPECT_EQ(shown[1].gameid(), 21);
  EXPECT_EQ(shown[1].gamecount(), "1");

  // Measured with four plays stored, as the measure for the run after 2000 more.
  const int64_t onADay = stepsOfAnalysis();
  As(user, [&](Call& call) {
    for (int play = 0; play < 2000; ++play) {
      // The plays are written straight into the table, spread over 365 days, with no event sent.
      // That the count still reaches 2003 shows that the write itself brings the ability's row up
      // to date.
      call.db.Run("INSERT INTO abilityPlays VALUES (?, ?, 8, ?, 1, 10, 0.1)", call.user, call.today - play % 365,
                  READ_TYPE_VISION);
    }
  });
  // The 20 steps allow for small differences; a statement that went through the 2000 new plays
  // would need far more.
  EXPECT_LE(stepsOfAnalysis(), onADay + 20);
  // The 3 vision plays from above and the 2000 added ones.
  EXPECT_EQ(analysis().abilitydescribe(0).gamecount(), "2003");
}

}  // namespace
}  // namespace server
