#include "server/wallet/wallet.h"

#include "tests/server/server_test.h"

namespace server {
namespace {

class WalletTest : public ServerTest {
 protected:
  RequestUserMoneyWalletDetail_S2C Wallet() const {
    return client.Ask<RequestUserMoneyWalletDetail_S2C>(RequestUserMoneyWalletDetail_C2S());
  }
  RequestUserDrawMoney_S2C Withdraw(const std::string& yuan, const char* channel = "ALIPAY") const {
    return client.Ask<RequestUserDrawMoney_S2C>(
        Make<RequestUserDrawMoney_C2S>("bindDrawMoneyType: {} drawMoney: '{}'", channel, yuan));
  }
  void BindAlipay() const {
    client.Tell(Make<RequestUserBindDrawMoneyAccount_C2S>("bindDrawMoneyType: ALIPAY uid: 'open-1' zfb_data: 'u-1'"));
  }

  const Client client = SignIn();
};

TEST(WalletMoney, ReadsAndWritesYuanAsCents) {
  for (const auto& [text, cents] :
       std::vector<std::pair<std::string, std::optional<int64_t>>>{{"10", 1000},
                                                                   {"10.5", 1050},
                                                                   {"0.07", 7},
                                                                   {"12.34", 1234},
                                                                   {"12.345", std::nullopt},
                                                                   {"-5", std::nullopt},
                                                                   {"1e3", std::nullopt},
                                                                   {"", std::nullopt},
                                                                   {"3.", std::nullopt},
                                                                   {".5", std::nullopt},
                                                                   {"9999999999", std::nullopt}}) {
    EXPECT_EQ(CentsOf(text), cents) << text;
  }
  EXPECT_EQ(YuanText(2910), "29.10");
  EXPECT_EQ(YuanText(5), "0.05");
}

TEST_F(WalletTest, BindsAndUnbindsEachChannel) {
  EXPECT_EQ(Wallet().zfbaccount(), "");
  BindAlipay();
  client.Tell(Make<RequestUserBindDrawMoneyAccount_C2S>("bindDrawMoneyType: WECHAT uid: 'wx-1'"));
  EXPECT_EQ(Wallet().zfbaccount(), "open-1");
  EXPECT_EQ(Wallet().wxaccount(), "wx-1");
  EXPECT_EQ(Wallet().currentmoney(), "0.00");

  client.Tell(Make<RequestUserUntieDrawMoneyAccount_C2S>("bindDrawMoneyType: WECHAT"));
  EXPECT_EQ(Wallet().wxaccount(), "");
  EXPECT_EQ(client.ErrorOf(Make<RequestUserUntieDrawMoneyAccount_C2S>("bindDrawMoneyType: WECHAT")),
            ERROR_USER_NO_BIND);
  EXPECT_EQ(client.ErrorOf(Make<RequestUserBindDrawMoneyAccount_C2S>("bindDrawMoneyType: WECHAT uid: ''")),
            ERROR_USER_WX_BIND_ERROR);
  EXPECT_EQ(
      SignIn("13800000002").Ask<RequestUserMoneyWalletDetail_S2C>(RequestUserMoneyWalletDetail_C2S()).zfbaccount(), "");
}

TEST_F(WalletTest, WithdrawsOnlyWhatTheRulesAllow) {
  BindAlipay();
  server->Operate({"credit", "13800000001", "49.50"});
  struct Case {
    std::string yuan;
    const char* channel;
    ErrorCode error;
  };
  for (const Case& refused : {Case{"9.99", "ALIPAY", ERROR_DRAW_LESS_LACK_50}, Case{"50", "ALIPAY", ERROR_MONEY_LACK},
                              Case{"20", "WECHAT", ERROR_USER_NO_BIND}}) {
    const auto reply = Withdraw(refused.yuan, refused.channel);
    EXPECT_FALSE(reply.succeed()) << refused.yuan;
    EXPECT_EQ(reply.errorcode(), refused.error) << refused.yuan;
  }
  EXPECT_EQ(client.ErrorOf(Make<RequestUserDrawMoney_C2S>("bindDrawMoneyType: ALIPAY drawMoney: 'lots'")),
            ERRPR_PARAM_ERROR);
  EXPECT_EQ(Wallet().currentmoney(), "49.50");
  EXPECT_TRUE(client.Ask<RequestUserDrawMoneyHistoryRecord_S2C>(RequestUserDrawMoneyHistoryRecord_C2S())
                  .drawmoneyhistory()
                  .empty());

  const auto paid = Withdraw("10");
  EXPECT_TRUE(paid.succeed());
  EXPECT_EQ(paid.procedurefee(), "0.10");
  Wait(kDay);
  EXPECT_TRUE(Withdraw("39.5").succeed());
  EXPECT_EQ(Wallet().currentmoney(), "0.00");
  EXPECT_FALSE(Withdraw("10").succeed());

  const auto history =
      client.Ask<RequestUserDrawMoneyHistoryRecord_S2C>(RequestUserDrawMoneyHistoryRecord_C2S()).drawmoneyhistory();
  ASSERT_EQ(history.size(), 2);
  EXPECT_EQ(history[0].drawmoney(), "39.50");
  EXPECT_EQ(history[0].procedurefee(), "0.40");
  EXPECT_EQ(history[1].drawmoney(), "10.00");
  EXPECT_EQ(history[0].drawmoneytime() - history[1].drawmoneytime(), kDay);
  EXPECT_TRUE(history[1].state());
  EXPECT_EQ(history[1].binddrawmoneytype(), ALIPAY);
}

}  // namespace
}  // namespace server
