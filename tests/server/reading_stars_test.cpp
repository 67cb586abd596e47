/*
 * Runs a reading star term through its periods: contributions come in, an operator picks one
 * during the audit, and users then see and like it. The tests move from period to period with
 * Wait, so the order of their steps matters. Info gives the term as one account sees it, including
 * its remaining contributions and whether it has liked the star.
 */
#include "engine/media/picture.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

// The tests begin on 2 March 2026: the March term collects until the 18th, is judged until the 21st and shows its
// star from the 22nd.
constexpr Time kToAudit = 17 * kDay, kToShow = 3 * kDay;

class ReadingStarsTest : public ServerTest {
 protected:
  static ReadingStarActiveInfo Info(const Client& who) {
    return who.Ask<RequestActiveInfo_S2C>(Make<RequestActiveInfo_C2S>("activeEnum: READING_STAR_ACTIVE"))
        .readingstaractiveinfo();
  }
  // Gives nullopt when the contribution is accepted. The pictures argument is request text placed
  // after the content, so an empty one leaves the field out.
  static std::optional<ErrorCode> Contribute(const Client& who, const std::string& title,
                                             const std::string& pictures = "") {
    return who.ErrorOf(
        Make<RequestUserContributeReadingStar_C2S>("title: '{}' content: '我读了一本好书。' {}", title, pictures));
  }
  // Tell throws when the server refuses the request, and the tests use this to check reactions
  // that must fail.
  static void React(const Client& who, const char* action, int64_t entry) {
    who.Tell(Make<RequestReadingStarClickGood_C2S>("readingStarAction: {} recordId: {}", action, entry));
  }

  const Client author = SignIn("13800000001");
};

TEST_F(ReadingStarsTest, TakesContributionsWithinTheTermsQuota) {
  EXPECT_EQ(Info(author).readingstarstatus(), CONTRIBUTE_PERIOD);
  EXPECT_EQ(Info(author).lavetimes(), 2);
  const std::string upload = Upload(author, "a", Picture(8, 8).EncodePng()).body;
  EXPECT_EQ(Contribute(author, "第一篇", fmt::format("pictureUrlList: '{}'", upload)), std::nullopt);
  EXPECT_EQ(Contribute(author, "坏图", "pictureUrlList: 'http://elsewhere.example/x.png'"), ERRPR_PARAM_ERROR);
  // Others are shown it, so it must be a picture that this server has read, not any name among the uploads.
  EXPECT_EQ(Contribute(author, "坏图", fmt::format("pictureUrlList: '{}'", server->Url() + "/store/uploads/none")),
            ERRPR_PARAM_ERROR);
  EXPECT_EQ(Contribute(author, ""), ERRPR_PARAM_ERROR);
  // Refused contributions use up nothing: after one accepted and three refused, the second of the
  // two allowed still goes through and leaves 0.
  EXPECT_EQ(Contribute(author, "第二篇"), std::nullopt);
  EXPECT_EQ(Info(author).lavetimes(), 0);
  EXPECT_EQ(Contribute(author, "第三篇"), ERROR_THIS_TERM_IS_NOT_JOIN);
  // The quota belongs to the account, so another user still has both contributions.
  EXPECT_EQ(Info(SignIn("13800000002")).lavetimes(), 2);

  // 2 March and 17 days make the 19th, the day after collecting ends. A user who has contributed
  // nothing now gets the same error as one whose quota is spent.
  Wait(kToAudit);
  EXPECT_EQ(Info(author).readingstarstatus(), AUDIT_PERIOD);
  EXPECT_EQ(Contribute(SignIn("13800000002"), "太晚了"), ERROR_THIS_TERM_IS_NOT_JOIN);
  EXPECT_FALSE(Info(author).has_thisreadingstarrecord());
}

TEST_F(ReadingStarsTest, EachPersonLikesTheStarOnce) {
  ASSERT_EQ(Contribute(author, "第一篇"), std::nullopt);
  ASSERT_EQ(Contribute(author, "第二篇"), std::nullopt);
  Wait(kToAudit);
  Socket socket(*server, author);
  EXPECT_THAT(server->Operate({"reading-star-entries"}), testing::HasSubstr("第二篇"));
  // After the split, index 2 holds the second contribution's row. stoll reads the number at its
  // start and ignores the rest.
  const int64_t second = std::stoll(Split(server->Operate({"reading-star-entries"}), '\n')[2]);
  server->Operate({"pick-reading-star", std::to_string(second)});
  // The author hears of the choice at once, although the star cannot be liked until it is shown.
  EXPECT_EQ(socket.Pushes(author)[0].alertnewmessage().messagenature().messagetype(), READING_STAR_ON_RANK);
  EXPECT_THROW(React(author, "CLICK_LIKE", second), std::exception);  // Not shown yet.

  // Three more days lead to the 22nd, the first day on which the star is shown.
  Wait(kToShow);
  const Client fan = SignIn("13800000002");
  const auto star = Info(fan).thisreadingstarrecord();
  EXPECT_EQ(star.recordid(), second);
  EXPECT_EQ(star.title(), "第二篇");
  React(fan, "CLICK_LIKE", second);
  // A repeated like adds nothing: the fan and the author, who may like their own entry, make 2.
  // The visit has its own count.
  React(fan, "CLICK_LIKE", second);
  React(author, "CLICK_LIKE", second);
  React(fan, "VISIT", second);
  EXPECT_EQ(Info(fan).thisreadingstarrecord().clicklikecount(), 2);
  EXPECT_TRUE(Info(fan).thisreadingstarrecord().isclickgood());
  EXPECT_EQ(Info(fan).thisreadingstarrecord().visitcount(), 1);
  // Withdrawing the fan's like leaves the author's, so the count falls from 2 to 1.
  React(fan, "CANCEL_LIKE", second);
  EXPECT_EQ(Info(author).thisreadingstarrecord().clicklikecount(), 1);
  EXPECT_FALSE(Info(fan).thisreadingstarrecord().isclickgood());
  EXPECT_THROW(React(fan, "CLICK_LIKE", second - 1), std::exception);  // Not the star.

  // 30 days after 22 March is 21 April, in a later term. The March star is now in the history,
  // without the contribution that was not picked.
  Wait(30 * kDay);
  const auto history =
      fan.Ask<RequestReadingStarOnRankList_S2C>(Make<RequestReadingStarOnRankList_C2S>("page: 1 rows: 30"));
  ASSERT_EQ(history.thisreadingstarrecord_size(), 1);
  EXPECT_EQ(history.thisreadingstarrecord(0).recordid(), second);
  EXPECT_TRUE(fan.Ask<RequestReadingStarOnRankList_S2C>(Make<RequestReadingStarOnRankList_C2S>("page: 2 rows: 30"))
                  .thisreadingstarrecord()
                  .empty());
}

}  // namespace
}  // namespace server
