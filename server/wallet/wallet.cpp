// The cash wallet: what the referral campaign has earned the user, and its withdrawals. Every movement is a row of
// one ledger, and the balance is their sum. Payouts go to a sandbox: the ledger records them, and no money leaves.

#include "server/wallet/wallet.h"

#include "server/account/users.h"
#include "server/campaigns/campaigns.h"
#include "server/core/domain.h"

namespace server {
namespace {

constexpr int64_t kLeastWithdrawal = 1000;
/// The fee, in hundredths of the amount withdrawn, rounded up to a cent. It is paid out of the amount.
constexpr int64_t kFeePercent = 1;

constexpr char kCredit[] = "credit";
constexpr char kWithdrawal[] = "withdrawal";

std::string AccountOf(Call& call, BindDrawMoneyType channel) {
  const auto row = call.db.First("SELECT uid FROM payoutAccounts WHERE user = ? AND channel = ?", call.user, channel);
  return row ? row->Text("uid") : "";
}

RequestUserMoneyWalletDetail_S2C Detail(Call& call, const RequestUserMoneyWalletDetail_C2S&) {
  RequestUserMoneyWalletDetail_S2C reply;
  reply.set_wxaccount(AccountOf(call, WECHAT));
  reply.set_zfbaccount(AccountOf(call, ALIPAY));
  reply.set_currentmoney(YuanText(BalanceOf(call, call.user)));
  return reply;
}

bool IsChannel(BindDrawMoneyType channel) { return channel == WECHAT || channel == ALIPAY; }

/// The messenger's open id, or Alipay's; the app has it from the sign-in sheet of that service.
void Bind(Call& call, const RequestUserBindDrawMoneyAccount_C2S& request) {
  Require(IsChannel(request.binddrawmoneytype()) && !request.uid().empty(),
          request.binddrawmoneytype() == ALIPAY ? ERROR_USER_ZFB_BIND_ERROR : ERROR_USER_WX_BIND_ERROR);
  call.db.Run("REPLACE INTO payoutAccounts (user, channel, uid, extra, boundAt) VALUES (?, ?, ?, ?, ?)", call.user,
              request.binddrawmoneytype(), request.uid(), request.zfb_data(), call.now);
}

void Unbind(Call& call, const RequestUserUntieDrawMoneyAccount_C2S& request) {
  Require(IsChannel(request.binddrawmoneytype()), ERROR_UNTIE_DRAW_MONEY_ACCOUNT_FAIL);
  Require(call.db.Run("DELETE FROM payoutAccounts WHERE user = ? AND channel = ?", call.user,
                      request.binddrawmoneytype()) == 1,
          ERROR_USER_NO_BIND);
}

/// Why a withdrawal cannot be made, if it cannot.
std::optional<ErrorCode> ObstacleToWithdrawing(Call& call, BindDrawMoneyType channel, int64_t cents) {
  if (AccountOf(call, channel).empty()) return ERROR_USER_NO_BIND;
  if (cents < kLeastWithdrawal) return ERROR_DRAW_LESS_LACK_50;
  if (cents > BalanceOf(call, call.user)) return ERROR_MONEY_LACK;
  return std::nullopt;
}

/// A refusal is a reply that has not succeeded, as the app expects; an amount that is not one is a bad request.
RequestUserDrawMoney_S2C Withdraw(Call& call, const RequestUserDrawMoney_C2S& request) {
  const std::optional<int64_t> cents = CentsOf(request.drawmoney());
  Require(cents.has_value() && IsChannel(request.binddrawmoneytype()));
  RequestUserDrawMoney_S2C reply;
  reply.set_binddrawmoneytype(request.binddrawmoneytype());
  reply.set_drawmoney(YuanText(*cents));
  if (const auto obstacle = ObstacleToWithdrawing(call, request.binddrawmoneytype(), *cents)) {
    reply.set_succeed(false);
    reply.set_procedurefee(YuanText(0));
    reply.set_errorcode(*obstacle);
    return reply;
  }
  const int64_t fee = (*cents * kFeePercent + 99) / 100;
  call.db.Run("INSERT INTO walletLedger (user, cents, fee, kind, channel, source, at) VALUES (?, ?, ?, ?, ?, ?, ?)",
              call.user, -*cents, fee, kWithdrawal, request.binddrawmoneytype(),
              AccountOf(call, request.binddrawmoneytype()), call.now);
  reply.set_succeed(true);
  reply.set_procedurefee(YuanText(fee));
  return reply;
}

RequestUserDrawMoneyHistoryRecord_S2C History(Call& call, const RequestUserDrawMoneyHistoryRecord_C2S&) {
  RequestUserDrawMoneyHistoryRecord_S2C reply;
  for (const Row& row : call.db.Rows("SELECT * FROM walletLedger WHERE user = ? AND kind = ? ORDER BY id DESC",
                                     call.user, kWithdrawal)) {
    DrawMoneyHistory& entry = *reply.add_drawmoneyhistory();
    entry.set_drawmoney(YuanText(-row.Long("cents")));
    entry.set_binddrawmoneytype(static_cast<BindDrawMoneyType>(row.Int("channel")));
    entry.set_drawmoneytime(row.Long("at"));
    entry.set_procedurefee(YuanText(row.Long("fee")));
    entry.set_state(true);
  }
  return reply;
}

void PayOutPrize(Call& call, const LotteryCashWon& prize) { Credit(call, call.user, prize.fen, "lottery"); }

/// Puts money into a wallet by hand, as a payment to the account would.
std::string CreditByHand(Call& call, const std::vector<std::string>& arguments) {
  Require(arguments.size() == 2);
  const UserId user = UserNamed(call, arguments[0]);
  const auto cents = CentsOf(arguments[1]);
  Require(cents && *cents > 0);
  Credit(call, user, *cents, "operator");
  return fmt::format("{} now holds {} yuan", arguments[0], YuanText(BalanceOf(call, user)));
}

const DomainEntry kWallet("wallet", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE payout_accounts (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      channel INTEGER NOT NULL,
      uid TEXT NOT NULL,
      extra TEXT NOT NULL,
      boundAt INTEGER NOT NULL,
      PRIMARY KEY (user, channel));
    CREATE TABLE wallet_ledger (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      cents INTEGER NOT NULL,
      fee INTEGER NOT NULL DEFAULT 0,
      kind TEXT NOT NULL,
      channel INTEGER,
      source TEXT NOT NULL,
      at INTEGER NOT NULL);
    CREATE INDEX ledgerByUser ON wallet_ledger (user, kind))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE payout_accounts RENAME TO payoutAccounts;
    ALTER TABLE wallet_ledger RENAME TO walletLedger)");
  domain.Handle(Detail);
  domain.Handle(Bind);
  domain.Handle(Unbind);
  domain.Handle(Withdraw);
  domain.Handle(History);
  domain.On(PayOutPrize);
  domain.Offer("credit", "SERIAL-OR-PHONE YUAN", CreditByHand);
});

}  // namespace

std::string YuanText(int64_t cents) {
  return fmt::format("{}{}.{:02}", cents < 0 ? "-" : "", std::abs(cents) / 100, std::abs(cents) % 100);
}

std::optional<int64_t> CentsOf(const std::string& yuan) {
  const size_t point = yuan.find('.');
  const std::string whole = yuan.substr(0, point);
  const std::string part = point == std::string::npos ? "" : yuan.substr(point + 1);
  const auto isDigits = [](const std::string& text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || whole.size() > 9 || part.size() > 2 || !isDigits(whole) || !isDigits(part)) return std::nullopt;
  if (point != std::string::npos && part.empty()) return std::nullopt;
  return std::stoll(whole) * 100 + (part.empty() ? 0 : std::stoll(part) * (part.size() == 1 ? 10 : 1));
}

void Credit(Call& call, UserId user, int64_t cents, const std::string& source) {
  call.db.Run("INSERT INTO walletLedger (user, cents, kind, source, at) VALUES (?, ?, ?, ?, ?)", user, cents, kCredit,
              source, call.now);
}

int64_t BalanceOf(Call& call, UserId user) {
  return call.db.Number("SELECT COALESCE(SUM(cents), 0) FROM walletLedger WHERE user = ?", user);
}

}  // namespace server
