#include <gmock/gmock.h>

#include <future>
#include <thread>

#include "server/achievements/record.h"
#include "server/library/books.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

using testing::ElementsAre;

bool Start(const Client& client, int mode) {
  return client.Ask<RequestStartReader_S2C>(Make<RequestStartReader_C2S>("readerId: {} entranceType: 2", mode))
      .isgameteach();
}

RequestReaderSettle_C2S Result(int seconds, int speed, int64_t book = 200001) {
  return Make<RequestReaderSettle_C2S>(
      "readerId: 1 bookId: {} entranceType: 2 readProgress: '40.0' totalTime: {} absorbedTime: 10 "
      "thisAverageSpeed: {} thisTopSpeed: 3000",
      book, seconds, speed);
}

void Open(const Client& client, int64_t book = 200001) {
  client.Tell(Make<RequestUserBookshelfBookTop_C2S>("booIdList: {}", book));
}

RequestReaderSettle_S2C Settle(const Client& client, int seconds, int speed) {
  return client.Ask<RequestReaderSettle_S2C>(Result(seconds, speed));
}

TEST_F(ServerTest, AModesLessonIsOfferedOnce) {
  const Client client = SignIn();
  EXPECT_TRUE(Start(client, WINDOW_READER));
  EXPECT_FALSE(Start(client, WINDOW_READER));
  EXPECT_TRUE(Start(client, LINE_READER));
  EXPECT_FALSE(Start(client, NORMAL_READER));
  EXPECT_TRUE(Start(SignIn("13800000002"), WINDOW_READER));
}

TEST_F(ServerTest, ReadingOnAfterAReportIsNotCountedTwice) {
  const Client client = SignIn(), other = SignIn("13800000002");
  Open(other);
  Open(client);
  Wait(150 * kSecond);
  Settle(other, 150, 300);
  Settle(client, 40, 300);
  Wait(60 * kSecond);
  const auto continued = Settle(client, 100, 400);
  EXPECT_THAT(continued.historyaveragespeed(), ElementsAre(400));
  EXPECT_EQ(continued.rankingrecord().youselfrank(), 2);

  Start(client, RHYTHM_READER);
  Open(client);
  Wait(120 * kSecond);
  const auto next = Settle(client, 120, 900);
  EXPECT_THAT(next.historyaveragespeed(), ElementsAre(400, 900));
  EXPECT_EQ(next.rankingrecord().yourselfnum(), "220");
  EXPECT_EQ(next.rankingrecord().youselfrank(), 1);
  EXPECT_GT(std::stod(next.scale()), std::stod(continued.scale()));
  EXPECT_EQ(
      client.Ask<RequestUserBookshelfList_S2C>(Make<RequestUserBookshelfList_C2S>("page: 1 rows: 1")).sumreadtime(),
      220);
  EXPECT_TRUE(client.ErrorOf(Result(-5, 300)));
}

// A book's readers' speed counts each reading once, at the speed of its latest report, and no reading without one.
TEST_F(ServerTest, ABooksSpeedIsItsReadingsLatestSpeeds) {
  const Client client = SignIn(), other = SignIn("13800000002"), third = SignIn("13800000003");
  const auto bookSpeed = [&] {
    return client.Ask<RequestBookDetail_S2C>(Make<RequestBookDetail_C2S>("bookId: 200001")).avgreadspeed();
  };
  for (const Client* reader : {&client, &other, &third}) Open(*reader);
  Wait(150 * kSecond);
  Settle(client, 40, 300);
  EXPECT_EQ(bookSpeed(), "300");
  Settle(client, 100, 400);
  Settle(other, 150, 700);
  Settle(third, 150, 0);
  EXPECT_EQ(bookSpeed(), "550");
}

TEST_F(ServerTest, AReportCountsOnlyTimeThatCouldHaveBeenReadInABookThatIsHeld) {
  const Client client = SignIn();
  const auto read = [&](int64_t book, int seconds) {
    return client.Ask<RequestReaderSettle_S2C>(Result(seconds, 300, book)).rankingrecord().yourselfnum();
  };
  // Without opening a book, and for a file that the account does not have, nothing counts.
  EXPECT_EQ(read(200001, 600), "0");
  for (int book = 1; book <= 3; ++book) {
    Open(client, book);
    Wait(kDay);
    EXPECT_EQ(read(book, 86'400), "0");
  }
  // No more than has passed since the opening, or since the last report.
  Open(client);
  Wait(90 * kSecond);
  EXPECT_EQ(read(200001, 200), "90");
  Wait(10 * kSecond);
  EXPECT_EQ(read(200001, 300), "100");
  EXPECT_EQ(read(200001, 300), "100");
  EXPECT_EQ(read(200001, 86'400), "100");
}

// However many reports there are, and on whatever books and modes, an account's reading seconds run on one clock: no
// more than the wall time since the book was opened, with what is left of a second kept for the next report.
TEST_F(ServerTest, CountedSecondsNeverExceedTheWallTime) {
  struct Case {
    int reports;
    Time gap;
    int books, modes;
    /// Claims each report's seconds since the page opened, as the app does, instead of a whole day.
    bool isHonest;
  };
  constexpr Case kCases[] = {
      {300, 4, 12, 1, false}, {920, 4, 12, 7, false}, {100, 999, 3, 1, false}, {40, 1500, 2, 2, false},
      {10, 250, 1, 7, false}, {60, 1000, 1, 1, true}, {90, 700, 1, 1, true},   {5, 12'000, 1, 1, true},
  };
  int64_t phone = 13'800'000'100;
  for (const Case& test : kCases) {
    const Client client = SignIn(std::to_string(++phone));
    Open(client);
    Time passed = 0;
    int counted = 0;
    for (int report = 0; report < test.reports; ++report) {
      Wait(test.gap);
      passed += test.gap;
      auto result =
          Result(test.isHonest ? static_cast<int>(passed / kSecond) : 86'400, 300, 200001 + report % test.books);
      result.set_readerid(1 + report % test.modes);
      counted = std::stoi(client.Ask<RequestReaderSettle_S2C>(result).rankingrecord().yourselfnum());
    }
    const std::string name =
        fmt::format("{} reports {} ms apart, {} books, {} modes", test.reports, test.gap, test.books, test.modes);
    EXPECT_EQ(counted, passed / kSecond) << name;
    const auto shelf = client.Ask<RequestUserBookshelfList_S2C>(Make<RequestUserBookshelfList_C2S>("page: 1 rows: 1"));
    EXPECT_EQ(shelf.sumreadtime(), counted) << name;
  }
}

// A book is read to its end only after the time that the fastest mode takes to show it, and a speed only counts when
// it was kept up at a pace for a minute: the time that a read page is held counts toward neither.
TEST_F(ServerTest, MedalsAreRefusedForWhatCouldNotHaveBeenRead) {
  constexpr int64_t kBook = 200003;
  const Client client = SignIn();
  const auto medals = [&] {
    return client.Ask<RequestMedalList_S2C>(Make<RequestMedalList_C2S>("medalType: MEDAL_READER")).medalcount();
  };
  const auto figure = [&](std::string_view name) {
    int64_t value = 0;
    As(client, [&](Call& call) { value = Measure(call, name); });
    return value;
  };
  const auto settle = [&](int64_t book, int seconds, int focus, int speed, std::string_view progress) {
    auto result = Result(seconds, speed, book);
    result.set_absorbedtime(focus);
    result.set_readprogress(std::string(progress));
    client.Ask<RequestReaderSettle_S2C>(result);
  };
  // Every book of the library at its end, in no time.
  for (int round = 0; round < 2; ++round) {
    for (int64_t book = 200001; book <= 200012; ++book) settle(book, 0, 0, 300, "100");
  }
  EXPECT_EQ(figure("books"), 0);

  // A page read at a high speed for 20 s, and then held for a minute.
  Open(client);
  Wait(79 * kSecond);
  settle(200001, 79, 20, 1200, "10");
  EXPECT_EQ(figure("speed"), 0);
  // A minute at that speed claimed, though only half of one has passed.
  Start(client, LINE_READER);
  Open(client);
  Wait(30 * kSecond);
  settle(200001, 60, 60, 1200, "12");
  EXPECT_EQ(figure("speed"), 0);
  // A minute at a speed that no mode paces.
  Wait(60 * kSecond);
  settle(200001, 120, 90, 5000, "14");
  EXPECT_EQ(figure("speed"), 0);
  // A minute and more at 1,200 characters a minute that reached a page of the book's start: more than it holds.
  Start(client, LINE_READER);
  Open(client, 200002);
  Wait(70 * kSecond);
  settle(200002, 70, 70, 1200, "0.1");
  EXPECT_EQ(figure("speed"), 0);
  EXPECT_EQ(medals(), 0);

  int64_t leastSeconds = 0;
  As(client, [&](Call& call) {
    const Book& book = RequireBook(call, kBook);
    while (!CouldHaveBeenRead(call, book, leastSeconds)) ++leastSeconds;
  });
  Start(client, WINDOW_READER);
  Open(client, kBook);
  Wait((leastSeconds - 1) * kSecond);
  settle(kBook, static_cast<int>(leastSeconds - 1), 61, 1200, "100");
  EXPECT_EQ(figure("books"), 0);
  Wait(60 * kSecond);
  settle(kBook, static_cast<int>(leastSeconds + 59), 61, 1200, "100");
  EXPECT_EQ(figure("books"), 1);
  EXPECT_EQ(figure("speed"), 1200);
  // The first of the books, and the three speeds.
  EXPECT_EQ(medals(), 4);
}

// A minute at 800 or 1,200 characters a minute claimed on a book's first page: the characters that it read lie past the
// end of the furthest page that the reading showed, and its speed and its medals are refused. A child at that pace
// who has read on as far keeps both, and an app that does not tell how far its pages reached is held to its progress.
TEST_F(ServerTest, ASpeedReadsNoMoreThanThePagesThatTheReadingShowed) {
  struct Case {
    int speed;
    /// Where the furthest page shown ends, if the app tells it, and where the page that the reading is on ends.
    std::optional<int> readTo;
    int at;
    bool isKept;
  };
  int reader = 0;
  for (const Case& trial : std::vector<Case>{{800, 300, 300, false},
                                             {1200, 300, 300, false},
                                             {800, 820, 820, true},
                                             {1200, 1250, 300, true},
                                             {1200, std::nullopt, 300, false},
                                             {1200, std::nullopt, 1250, true}}) {
    SCOPED_TRACE(fmt::format("{} with {} at {}", trial.speed, trial.readTo.value_or(-1), trial.at));
    const Client client = SignIn(fmt::format("138000001{:02}", ++reader));
    double characters = 0;
    As(client, [&](Call& call) { characters = static_cast<double>(RequireBook(call, 200001).characters); });
    Start(client, LINE_READER);
    Open(client);
    Wait(61 * kSecond);
    auto result = Result(61, trial.speed);
    result.set_absorbedtime(61);
    result.set_readprogress(fmt::format("{:.3f}", 100 * trial.at / characters));
    if (trial.readTo) result.set_readto(*trial.readTo);
    client.Ask<RequestReaderSettle_S2C>(result);
    int64_t speed = 0;
    As(client, [&](Call& call) { speed = Measure(call, "speed"); });
    EXPECT_EQ(speed, trial.isKept ? trial.speed : 0);
    const auto medals =
        client.Ask<RequestMedalList_S2C>(Make<RequestMedalList_C2S>("medalType: MEDAL_READER")).medalcount();
    EXPECT_EQ(medals > 0, trial.isKept);
  }
}

// A forged client registers its own files with made-up paths and reports each finished: a file counts as read only
// when the seconds spent on it could have shown its text, as a catalogue's book does, and only with its size told by
// the app, which must hold the pages that its reading reached.
TEST_F(ServerTest, AnOwnFileIsReadOnlyInTheTimeItsTextTakes) {
  const Client client = SignIn();
  const auto books = [&] {
    int64_t value = 0;
    As(client, [&](Call& call) { value = Measure(call, "books"); });
    return value;
  };
  RequestUserImportYourselfBook_C2S imports;
  for (int file = 1; file <= 12; ++file) {
    *imports.add_ysbookdetail() = Make<YsBookDetail>("ysBookName: '书{0}' ysBookUrl: '/made/up/{0}.txt'", file);
  }
  client.Tell(imports);
  const auto settle = [&](int64_t book, int seconds, int page, int characters) {
    auto result = Result(seconds, 300, book);
    result.set_readprogress("100");
    result.set_bookreadpage(page);
    if (characters > 0) result.set_bookcharacters(characters);
    client.Tell(result);
  };
  for (int64_t book = 1; book <= 12; ++book) settle(book, 0, 3, 1008);
  EXPECT_EQ(books(), 0);
  EXPECT_EQ(client.Ask<RequestMedalList_S2C>(Make<RequestMedalList_C2S>("medalType: MEDAL_READER")).medalcount(), 0);

  // 1,008 characters take 20.2 s at the fastest pace of any mode: 4 s is not enough, nor is a size told too small
  // for the pages reached.
  Open(client, 1);
  Wait(4 * kSecond);
  settle(1, 4, 3, 1008);
  EXPECT_EQ(books(), 0);
  Open(client, 2);
  Wait(4 * kSecond);
  settle(2, 4, 3, 10);
  EXPECT_EQ(books(), 0);
  Open(client, 3);
  Wait(21 * kSecond);
  settle(3, 21, 3, 1008);
  EXPECT_EQ(books(), 1);
  // Without its size, or with one of 50 characters, a file is never read, however long.
  Open(client, 4);
  Wait(60 * kSecond);
  settle(4, 60, 3, 0);
  Open(client, 5);
  Wait(60 * kSecond);
  settle(5, 60, 1, 50);
  EXPECT_EQ(books(), 1);
}

// A settle's reply reads its history and ranking once the settle is committed, so it shows what was committed with it:
// two readers' settles that the writer commits together each rank both.
TEST_F(ServerTest, ASettlesRankingShowsWhatWasCommittedWithIt) {
  const Client first = SignIn(), second = SignIn("13800000002");
  Open(first);
  Open(second);
  Wait(100 * kSecond);
  std::promise<void> isWriting, mayFinish;
  std::thread writing([&] {
    server->Transact([&](Call&) {
      isWriting.set_value();
      mayFinish.get_future().wait();
    });
  });
  // The settles must find the writer taken: one that came first would be committed on its own.
  isWriting.get_future().wait();
  std::future<RequestReaderSettle_S2C> settled[] = {
      std::async(std::launch::async, [&] { return Settle(first, 60, 300); }),
      std::async(std::launch::async, [&] { return Settle(second, 90, 300); }),
  };
  // So that both wait for the write under way.
  while (server->WritesWaiting() < 2) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  mayFinish.set_value();
  writing.join();
  for (auto& reply : settled) {
    const RankingRecord ranking = reply.get().rankingrecord();
    ASSERT_EQ(ranking.rankinglist_size(), 2);
    EXPECT_EQ(ranking.rankinglist(0).num(), "90");
    EXPECT_EQ(ranking.rankinglist(1).num(), "60");
  }
}

}  // namespace
}  // namespace server
