/*
 * Checks the order, the paging and the caller's own place in the rankings by reading time and by
 * ability. Scores come from readings made through the protocol: Reader signs an account in and
 * Read opens a book, lets time pass and reports it. Page then fetches two rows, and UsersOf
 * reduces them to user ids, so that a test compares only the order.
 */
#include "tests/server/server_test.h"

namespace server {
namespace {

class RankingsTest : public ServerTest {
 protected:
  Client Reader(const std::string& phone, int seconds, int speed) {
    const Client reader = SignIn(phone);
    Read(reader, seconds, speed);
    return reader;
  }
  void Read(const Client& reader, int seconds, int speed) {
    // The book must be opened before the wait, because reading time counts from the opening. The
    // report then claims exactly the seconds that passed, so all of them count.
    EXPECT_FALSE(reader.ErrorOf(Make<RequestUserBookshelfBookTop_C2S>("booIdList: 200001")));
    Wait(seconds * kSecond);
    reader.Ask<RequestReaderSettle_S2C>(Make<RequestReaderSettle_C2S>(
        "thisAverageSpeed: {0} thisTopSpeed: {0} totalTime: {1} absorbedTime: 0 readProgress: '1' readerId: {2} "
        "bookId: 200001 entranceType: 2",
        speed, seconds, int{ReaderEnum_MAX}));
  }
  static RequestRankingList_S2C Page(const Client& client, RankingType type, int page) {
    return client.Ask<RequestRankingList_S2C>(
        Make<RequestRankingList_C2S>("rankingType: {} page: {} rows: 2", int{type}, page));
  }
  static std::vector<UserId> UsersOf(const RequestRankingList_S2C& page) {
    std::vector<UserId> users;
    for (const RankingList& entry : page.rankinglist()) users.push_back(entry.userid());
    return users;
  }
};

TEST_F(RankingsTest, PagesRunFromTheBestAndLeaveOutUsersWithoutAScore) {
  // These are initialised from left to right, so brief reads before tied. Both have 60 seconds,
  // and brief is ranked ahead.
  const Client brief = Reader("13800000001", 60, 600), patient = Reader("13800000002", 900, 200),
               tied = Reader("13800000003", 60, 300), idle = SignIn("13800000004");

  const auto first = Page(tied, RANKING_READ_TIME, 1);
  EXPECT_EQ(UsersOf(first), std::vector({patient.user, brief.user}));
  // The caller's own rank and seconds come with the page even when its row is on another: tied is
  // third, and a page holds two.
  EXPECT_EQ(first.youselfrank(), 3);
  EXPECT_EQ(first.yourselfnum(), "60");
  EXPECT_EQ(UsersOf(Page(tied, RANKING_READ_TIME, 2)), std::vector({tied.user}));
  EXPECT_TRUE(Page(tied, RANKING_READ_TIME, INT32_MAX).rankinglist().empty());
  // An account that has not read gets -1 for its rank.
  EXPECT_EQ(Page(idle, RANKING_READ_TIME, 1).youselfrank(), -1);
}

TEST_F(RankingsTest, AbilityIsTheLatestAndNotTheBest) {
  const Client slowing = Reader("13800000001", 60, 1000), steady = Reader("13800000002", 60, 900);
  EXPECT_EQ(UsersOf(Page(steady, RANKING_READ_ABILITY, 1)), std::vector({slowing.user, steady.user}));
  Wait(kDay);
  // The two readings are equally long, and the mean of 1000 and 200 is 600, below steady's 900, so
  // the order turns round.
  Read(slowing, 60, 200);
  const auto page = Page(slowing, RANKING_READ_ABILITY, 1);
  EXPECT_EQ(UsersOf(page), std::vector({steady.user, slowing.user}));
  // 600 characters a minute score 50, a fifth of reading ability while no game has been played.
  EXPECT_EQ(page.yourselfnum(), "10");
}

TEST_F(RankingsTest, RefusesWhatIsNoPage) {
  const Client client = SignIn();
  // An unknown type, a negative page, a negative row count and too many rows are each refused;
  // which error comes back is left open.
  for (const char* request :
       {"rankingType: 0", "rankingType: 1 page: -1", "rankingType: 1 rows: -1", "rankingType: 1 rows: 5000"})
    EXPECT_TRUE(client.ErrorOf(Make<RequestRankingList_C2S>(request))) << request;
}

}  // namespace
}  // namespace server
