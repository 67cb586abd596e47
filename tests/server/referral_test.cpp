/*
 * Follows a referral from the request to join up to the money earned, mostly as the apps of
 * several users see it. The fixture signs the promoter in before each test body; the operator's
 * commands and the settling of orders go straight to the server. The order of steps matters: a
 * friend's purchase counts only if it is paid after the promoter has been approved.
 */
#include "tests/server/server_test.h"

namespace server {
namespace {

// The shop rules test lists this product for everyone without a lifelong membership and with no
// campaign, so a new account can buy it.
constexpr int kYear = 1000020;

class ReferralTest : public ServerTest {
 protected:
  static SpreadRecruitActiveInfo Info(const Client& client) {
    return client.Ask<RequestActiveInfo_S2C>(Make<RequestActiveInfo_C2S>("activeEnum: SPREAD_RECRUIT_ACTIVE"))
        .spreadrecruitactiveinfo();
  }
  static std::string SerialOf(const Client& client) {
    return client.Ask<RequestUserInfo_S2C>(RequestUserInfo_C2S()).simpleinfo().serialnumber();
  }
  void BuyYear(const Client& client) {
    const auto order = client.Ask<RequestBuySKU_S2C>(Make<RequestBuySKU_C2S>("skuId: {} payment: PAY_2", kYear));
    ASSERT_TRUE(server->SettleOrder(order.orderid(), PaymentOutcome::Paid));
  }

  // Signing in needs a running server, which the base class has launched before this member is
  // initialised.
  const Client promoter = SignIn("13800000001");
};

TEST_F(ReferralTest, AJoinWaitsForTheOperatorWhoTellsTheUser) {
  EXPECT_EQ(Info(promoter).userspreadstatus(), NO_JOIN);
  promoter.Tell(RequestUserJoinSpreadActive_C2S());
  // `Tell` throws on a refusal, so asking twice must be accepted; the operator's count of 1 below
  // shows that it is still one request.
  promoter.Tell(RequestUserJoinSpreadActive_C2S());
  EXPECT_EQ(Info(promoter).userspreadstatus(), CHECKING);
  EXPECT_EQ(Info(promoter).activegain(), "0.00");

  // Connected before the approval, and `Pushes` also returns what was waiting by then, so a size
  // of 1 rules out any earlier push.
  Socket socket(*server, promoter);
  EXPECT_EQ(server->Operate({"approve-referral"}), "1 promoter approved");
  EXPECT_EQ(Info(promoter).userspreadstatus(), ALREADY_JOIN);
  const auto pushes = socket.Pushes(promoter);
  ASSERT_EQ(pushes.size(), 1u);
  EXPECT_EQ(pushes[0].alertnewmessage().messagenature().messagetype(), SPREAD_CHECKING_PASS);
  EXPECT_EQ(server->Operate({"approve-referral", "13800000001"}), "0 promoters approved");
  EXPECT_THROW(server->Operate({"approve-referral", "nobody"}), std::invalid_argument);
}

TEST_F(ReferralTest, AnApprovedPromoterEarnsFromInvitedFriends) {
  const Client friend1 = SignIn("13800000002");
  const Client friend2 = SignIn("13800000003");
  const Client other = SignIn("13800000004");
  // The serial number of `by` serves as the invite code.
  const auto invite = [&](const Client& client, const Client& by) {
    return client.ErrorOf(Make<RequestUserBindInviteCode_C2S>("inviteCode: '{}'", SerialOf(by)));
  };
  EXPECT_EQ(invite(friend1, promoter), std::nullopt);
  EXPECT_EQ(invite(friend1, other), ERROR_USER_ALREADY_BIND_INVITE_CODE);
  EXPECT_EQ(invite(promoter, promoter), ERROR_INVITE_CODE_IS_NOT_BIND_YOURSELF);
  EXPECT_EQ(friend2.ErrorOf(Make<RequestUserBindInviteCode_C2S>("inviteCode: '1'")), ERROR_INVITE_CODE_ERROR);
  // The wrong code above left this friend unbound, so a right one still works.
  EXPECT_EQ(invite(friend2, promoter), std::nullopt);

  BuyYear(friend1);  // Before the approval: nothing is earned.
  promoter.Tell(RequestUserJoinSpreadActive_C2S());
  server->Operate({"approve-referral", SerialOf(promoter)});
  BuyYear(friend2);

  const auto gains =
      promoter.Ask<RequestSpreadActiveGainDetail_S2C>(RequestSpreadActiveGainDetail_C2S()).spreadactivegaindetail();
  ASSERT_EQ(gains.size(), 1);
  EXPECT_EQ(gains[0].userbaseinfo().serialnumber(), SerialOf(friend2));
  EXPECT_EQ(gains[0].skuid(), kYear);
  // Read from the reply, not written out, so that the test holds at any price or rate: the
  // campaign, the wallet and the ranking must all agree with it.
  const std::string earned = gains[0].activegain();
  EXPECT_NE(earned, "0.00");
  EXPECT_EQ(Info(promoter).activegain(), earned);
  EXPECT_EQ(promoter.Ask<RequestUserMoneyWalletDetail_S2C>(RequestUserMoneyWalletDetail_C2S()).currentmoney(), earned);

  const auto ranking =
      other.Ask<RequestSpreadActiveGainRanking_S2C>(RequestSpreadActiveGainRanking_C2S()).spreadactivegainranking();
  ASSERT_EQ(ranking.size(), 1);
  EXPECT_EQ(ranking[0].userbaseinfo().userid(), promoter.user);
  EXPECT_EQ(ranking[0].activegain(), earned);
  EXPECT_TRUE(other.Ask<RequestSpreadActiveGainDetail_S2C>(RequestSpreadActiveGainDetail_C2S())
                  .spreadactivegaindetail()
                  .empty());
}

}  // namespace
}  // namespace server
