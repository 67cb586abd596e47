// What a client written from the protocol alone may rely on, and may not get away with.
#include "tests/server/server_test.h"

namespace server {
namespace {

using PeerTest = ServerTest;

// Sends a play without its score, then two whole ones, and uses the second one's history to see
// what was stored.
TEST_F(PeerTest, ARequestThatLacksARequiredFieldChangesNothing) {
  const Client client = SignIn();
  const auto whole = Make<RequestGameSettle_C2S>(
      "gameId: 8 gameDifficulty: 1 score: 120 gameTime: 60 gameType: GAME_MODE_FREE isSkipped: false");
  auto withoutScore = whole;
  withoutScore.clear_score();
  // The reply is taken as the bare envelope, because the refusal is carried in its commonresult.
  const Msg_S2C refused = client.SendAsSet(withoutScore);
  ASSERT_TRUE(refused.has_commonresult());
  EXPECT_FALSE(refused.commonresult().success());
  EXPECT_EQ(refused.commonresult().errorcode(), ERROR_PROTO_PARAM_NOT_ENOUGH);

  // Only the whole play was kept: the refused one is not among the earlier scores.
  const auto start = Make<RequestStartGame_C2S>("gameId: 8 gameMode: GAME_MODE_FREE gameLevel: 1");
  client.Tell(start);
  // Lets the 60 seconds pass that the play claims as its gameTime.
  Wait(60 * kSecond);
  client.Tell(whole);
  client.Tell(start);
  Wait(60 * kSecond);
  // The score list holds earlier plays and not the one being settled: one entry of 120 is the
  // first whole play. Had the refused play been stored, there would be two.
  const auto next = client.Ask<RequestGameSettle_S2C>(whole);
  ASSERT_EQ(next.scorelist_size(), 1);
  EXPECT_EQ(next.scorelist(0).score(), 120);
}

TEST_F(PeerTest, RepliesCarryEveryRequiredField) {
  const Client client = SignIn();
  const auto play = Make<RequestGameSettle_C2S>(
      "gameId: 8 gameDifficulty: 1 score: 300 gameTime: 60 gameType: GAME_MODE_FREE isSkipped: false");
  client.Tell(Make<RequestStartGame_C2S>("gameId: 8 gameMode: GAME_MODE_FREE gameLevel: 1"));
  Wait(60 * kSecond);
  const auto settled = client.Ask<RequestGameSettle_S2C>(play);
  EXPECT_TRUE(settled.has_rankingrecord());
  // Nobody else has played in this test, so the only player ranks first.
  EXPECT_EQ(settled.rankingrecord().youselfrank(), 1);

  const auto book = client.Ask<RequestBookDetail_S2C>(Make<RequestBookDetail_C2S>("bookId: 200001"));
  EXPECT_EQ(book.avgreadspeed(), "0");  // Nobody has read it yet.
  EXPECT_TRUE(book.has_recreadspeed());

  const auto shelf = client.Ask<RequestUserBookshelfList_S2C>(Make<RequestUserBookshelfList_C2S>("page: 1 rows: 12"));
  // Presence is tested and not value: a book with no progress must still have the field set, since
  // a client may rely on it.
  for (const BookDetail& unread : shelf.bookdetail()) EXPECT_TRUE(unread.has_bookreadscale());
}

// Reduces the reply to pairs of a type and its number of modes. Comparing them as vectors fixes
// the order of the groups as well as their sizes, and for this new account no mode may be locked.
TEST_F(PeerTest, TheModeListGroupsThePacedModesByLevel) {
  const Client client = SignIn();
  const auto list = client.Ask<RequestReaderList_S2C>(RequestReaderList_C2S());
  ASSERT_EQ(list.readerlistgenre_size(), 3);
  std::vector<std::pair<ReaderType, int>> levels;
  for (const ReaderListGenre& genre : list.readerlistgenre()) {
    levels.emplace_back(genre.type(), genre.readernature_size());
    for (const ReaderNature& mode : genre.readernature()) EXPECT_FALSE(mode.lock());
  }
  const std::vector<std::pair<ReaderType, int>> expected = {
      {READER_TYPE_BASICS, 2}, {READER_TYPE_ADVANCED, 2}, {READER_TYPE_PROFESSIONAL, 2}};
  EXPECT_EQ(levels, expected);
}

}  // namespace
}  // namespace server
