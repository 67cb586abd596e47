/*
 * Checks the thirty-day reading challenge by notifying the server of settled reading and moving
 * its clock on day by day. After each step the tests ask for the challenge's state, which changes
 * with the passing days even when nothing is read.
 */
#include "server/core/events.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

class ChallengeTest : public ServerTest {
 protected:
  Reading30ChallengeActiveInfo Info(const Client& who) {
    return who.Ask<RequestActiveInfo_S2C>(Make<RequestActiveInfo_C2S>("activeEnum: READING_30_CHALLENGE_ACTIVE"))
        .reading30challengeactiveinfo();
  }
  void Read(const Client& who, int64_t seconds) {
    As(who, [&](Call& call) { call.Notify(ReadingSettled{.readerId = 1, .seconds = seconds}); });
  }
  void Join(const Client& who) { who.Tell(RequestUserJoin30ChallengeActive_C2S()); }

  const Client reader = SignIn();
};

TEST_F(ChallengeTest, CountsDaysOfFifteenMinutesAndBreaksOnAMissedDay) {
  EXPECT_FALSE(Info(reader).isjoinchallenge());
  Join(reader);
  EXPECT_EQ(Info(reader).joinpersoncount(), 1);
  for (int day = 1; day <= 3; ++day) {
    Read(reader, 600);
    // 600 seconds fall short of the 900 that make a day; the 300 read next bring the sum to
    // exactly 900, which is enough.
    EXPECT_EQ(Info(reader).finishdays(), day - 1);
    EXPECT_FALSE(Info(reader).isfinishtodayreading());
    Read(reader, 300);
    const auto info = Info(reader);
    EXPECT_EQ(info.finishdays(), day);
    EXPECT_EQ(info.todayreadingtime(), 900);
    EXPECT_TRUE(info.isfinishtodayreading());
    EXPECT_EQ(info.todayfinishcount(), 1);
    EXPECT_EQ(info.activestatus(), NOT_FINISH);
    Wait(kDay);
  }
  EXPECT_EQ(Info(reader).activestatus(), NOT_FINISH);  // Today is not over yet.
  EXPECT_EQ(Info(reader).todayreadingtime(), 0);
  Join(reader);  // Running: it goes on.
  Wait(kDay);
  const auto broken = Info(reader);
  EXPECT_EQ(broken.activestatus(), DISCONTINUE);
  // The three days are still told, so the second join above did not start afresh. A broken
  // challenge stays joined for its reader but leaves the count of participants.
  EXPECT_EQ(broken.finishdays(), 3);
  EXPECT_TRUE(broken.isjoinchallenge());
  EXPECT_EQ(broken.joinpersoncount(), 0);

  Join(reader);
  Read(reader, 900);
  const auto again = Info(reader);
  EXPECT_EQ(again.activestatus(), NOT_FINISH);
  // Joining after a break starts from nothing: 1, not 4.
  EXPECT_EQ(again.finishdays(), 1);
}

TEST_F(ChallengeTest, ThirtyDaysFinishIt) {
  Join(reader);
  const Client other = SignIn("13800000002");
  Join(other);
  for (int day = 0; day < 30; ++day) {
    Read(reader, 1000);
    Wait(kDay);
  }
  // Asked on the thirty-first day, on which nothing was read: a finished challenge no longer
  // breaks.
  EXPECT_EQ(Info(reader).activestatus(), FINISH);
  EXPECT_EQ(Info(reader).finishdays(), 30);
  EXPECT_EQ(Info(other).activestatus(), DISCONTINUE);
  EXPECT_EQ(Info(other).finishdays(), 0);
}

}  // namespace
}  // namespace server
