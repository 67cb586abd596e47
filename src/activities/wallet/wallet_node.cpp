/*
 * Runs a wallet page that shows the balance, binds and unbinds two payout channels, takes
 * withdrawals and lists past ones. WalletNode keeps the bound channels from the last wallet reply,
 * and a successful binding change asks for a new one, so the buttons follow the server's data.
 * ClickTx opens WalletTXPnl, which checks the entry against the balance shown on the page and lets
 * one withdrawal out at a time. Its reply marks the history stale and, on success, opens the
 * result and reloads the wallet. WalletHisPnl fetches its list only while that mark is set.
 */
#include "activities/wallet/wallet_node.h"

#include "core/misc_utils.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/node_manager.h"
#include "core/screens/secondary_window.h"
#include "core/tips/tip_manager.h"
#include "engine/io/json.h"
#include "engine/text/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "util/json_utils.h"
#include "util/platform/native_answers.h"

REFLECT(WalletResult, HotFixBaseInheritMono, money1, qd, money2, Close)
REFLECT(WalletTXPnl, HotFixBaseInheritMono, node, zfbParent, wxParent, zfbTg, wxTg, moneyInput, result, btnT, ClickTX,
        Close)
REFLECT(WalletHisItem, HotFixBaseInheritMono, title, txTime, money, txStute, txStext, right, wrong, line)
REFLECT(WalletHisPnl, HotFixBaseInheritMono, nulObj, loading, itemPrb, itParent, Close)
REFLECT(WalletNode, Node, moneyText, zbtnQ, zbtnY, wbtnQ, wbtnY, btnHis, btnTx, walletHisPnl, walletTXPnl, ClickOZ,
        ClickWQ, ClickZY, ClickWY, ClickTx, ClickHis)

using namespace protocol;

namespace {

// In cents, so 10 yuan.
constexpr int64_t kLeastWithdrawal = 1000;
constexpr int kDecimals = 2;

// Any value other than ALIPAY is named as WeChat, so a further channel would need its own case
// here and in WalletHisItem::Init.
const char* ChannelName(BindDrawMoneyType channel) { return channel == ALIPAY ? "支付宝" : "微信"; }

/// The value of the first pair of an answer such as "a=1&b=2" whose key this is.
std::string ValueOf(const std::string& answer, std::string_view key) {
  for (const std::string& pair : Split(answer, "&")) {
    // Only the first equals sign splits a pair, so a value may contain more of them: "a=b=c" gives
    // "b=c" for the key a. A missing key and an empty value both come out as an empty text.
    const size_t equals = pair.find('=');
    if (equals != std::string::npos && pair.substr(0, equals) == key) return pair.substr(equals + 1);
  }
  return "";
}

}  // namespace

std::optional<int64_t> CentsOfYuan(const std::string& yuan) {
  const size_t point = yuan.find('.');
  const std::string whole = yuan.substr(0, point);
  const std::string part = point == std::string::npos ? "" : yuan.substr(point + 1);
  const auto isDigits = [](const std::string& text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
  };
  // At most nine whole digits keep stoll and the multiplication by 100 well within 64 bits. ".5"
  // is refused for its empty whole part, while "12." passes as 1200 cents. Signs and a second
  // point fail the length or digit test.
  if (whole.empty() || whole.size() > 9 || part.size() > kDecimals || !isDigits(whole) || !isDigits(part))
    return std::nullopt;
  // A single decimal counts tenths, so it is scaled by 10: "0.5" gives 50, while "0.05" gives 5.
  return std::stoll(whole) * 100 + (part.empty() ? 0 : std::stoll(part) * (part.size() == 1 ? 10 : 1));
}

// The page

void WalletNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_MONEY_WALLET_DETAIL_S2C, &WalletNode::Result);
  for (const ProtoId change : {REQUEST_USER_BIND_DRAW_MONEY_ACCOUNT_C2S, REQUEST_USER_UNTIE_DRAW_MONEY_ACCOUNT_C2S})
    MessageRoutes::ResultOf(change).succeeded.Add(this, [this](const auto&) { RequestData(); });
  // While the page is open, the accounts that the sign-in sheets give are for payouts.
  SignInRoutes& routes = SignInRoutes::Current();
  routes.walletWechat = {this, [](const std::string& answer) { RequestUserBindC2SWX(answer); }};
  routes.walletAlipay = {this, [](const std::string& answer) { RequestUserBindC2S(answer); }};
  walletTXPnl->node = this;
}

void WalletNode::RequestData() {
  HOTFIX();
  MessageProcessor::SendHttpMessage(REQUEST_USER_MONEY_WALLET_DETAIL_C2S);
}

void WalletNode::Result(const Msg_S2C& reply) {
  HOTFIX(reply);
  const RequestUserMoneyWalletDetail_S2C& wallet = reply.requestusermoneywalletdetail();
  moneyText->SetText(wallet.currentmoney());
  const bool hasAlipay = !wallet.zfbaccount().empty(), hasWechat = !wallet.wxaccount().empty();
  zbtnQ->SetActive(!hasAlipay);
  zbtnY->SetActive(hasAlipay);
  wbtnQ->SetActive(!hasWechat);
  wbtnY->SetActive(hasWechat);
  moneyType = hasAlipay && hasWechat ? ALL_BIND : hasAlipay ? ALIPAY : hasWechat ? WECHAT : UNBIND;
}

void WalletNode::ClickOZ() {
  HOTFIX();
  ThirdPartySdkManager::Instance()->AliLogin();
}

void WalletNode::ClickWQ() {
  HOTFIX();
  if (!ThirdPartySdkManager::Instance()->IsWechatInstalled()) return Toast("未安装微信");
  ThirdPartySdkManager::Instance()->WechatLogin();
}

void WalletNode::RequestUserBindC2S(const std::string& result) {
  HOTFIX_STATIC(result);
  const std::string userId = ValueOf(result, "user_id"), openId = ValueOf(result, "alipay_open_id");
  if (userId.empty() || openId.empty()) return;
  RequestUserBindDrawMoneyAccount_C2S request;
  request.set_binddrawmoneytype(ALIPAY);
  request.set_uid(openId);
  request.set_zfb_data(userId);
  MessageProcessor::SendMessage(request);
}

void WalletNode::RequestUserBindC2SWX(const std::string& result) {
  HOTFIX_STATIC(result);
  // Text that ParseObject cannot turn into an object is treated like an empty openid and ends in
  // the same toast.
  const auto answer = Native::ParseObject(result);
  const std::string openId = answer ? TryGetString(*answer, "openid") : "";
  if (openId.empty()) return Toast("31001000830");
  RequestUserBindDrawMoneyAccount_C2S request;
  request.set_binddrawmoneytype(WECHAT);
  request.set_uid(openId);
  MessageProcessor::SendMessage(request);
}

void WalletNode::AskToUnbind(BindDrawMoneyType channel, const char* question) {
  // The channel is captured by value, because the callback can run after this method has returned.
  // The page is refreshed by the success handler set in Init.
  TipManager::Instance()->OpenTip(TipType::ChooseTip, question, 0, {this, [channel] {
                                                                      RequestUserUntieDrawMoneyAccount_C2S request;
                                                                      request.set_binddrawmoneytype(channel);
                                                                      MessageProcessor::SendHttpMessage(request);
                                                                    }});
}

void WalletNode::ClickZY() {
  HOTFIX();
  AskToUnbind(ALIPAY, "是否解除绑定的支付宝");
}

void WalletNode::ClickWY() {
  HOTFIX();
  AskToUnbind(WECHAT, "是否解除绑定的微信");
}

void WalletNode::ClickTx() {
  HOTFIX();
  // moneyType is UNBIND until the first wallet reply, so a press before that gets this toast too.
  if (moneyType == UNBIND) return Toast("请先绑定提现方式");
  walletTXPnl->Open(moneyType);
}

void WalletNode::ClickHis() {
  HOTFIX();
  walletHisPnl->Open();
}

// The withdrawal

void WalletTXPnl::OnCreate() {
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_DRAW_MONEY_S2C, &WalletTXPnl::Result);
  // A withdrawal that no reply answers must not keep the button dead until the page is opened again.
  MessageRoutes::ResultOf(REQUEST_USER_DRAW_MONEY_C2S).failed.Add(this, [this] { isStart = false; });
  moneyInput->onValueChanged.Add(this, [this](const std::string& text) { LimitDecimals(text); });
}

void WalletTXPnl::Open(BindDrawMoneyType bindDraw) {
  HOTFIX(bindDraw);
  const bool hasAlipay = bindDraw == ALIPAY || bindDraw == ALL_BIND;
  zfbParent->SetActive(hasAlipay);
  wxParent->SetActive(bindDraw == WECHAT || bindDraw == ALL_BIND);
  // Cleared without notifying, so LimitDecimals does not run for the reset.
  moneyInput->SetTextWithoutNotify("");
  SetActive(true);
  zfbTg->SetIsOn(hasAlipay);
  wxTg->SetIsOn(!hasAlipay);
}

void WalletTXPnl::Close() {
  HOTFIX();
  GetComponent<SecondaryWindow>()->Close();
}

void WalletTXPnl::LimitDecimals(const std::string& text) {
  const size_t point = text.find('.');
  // For "12.345" the point is at index 2, so six characters exceed the limit of five and the text
  // becomes "12.34". Should setting the text raise the change event again, the shortened text
  // passes and the calls stop there.
  if (point != std::string::npos && text.size() > point + 1 + kDecimals)
    moneyInput->SetText(text.substr(0, point + 1 + kDecimals));
}

void WalletTXPnl::ClickTX() {
  HOTFIX();
  const std::string amount = moneyInput->GetText();
  if (!zfbTg->IsOn() && !wxTg->IsOn()) return Toast("请选择提现渠道");
  if (amount.empty()) return Toast("请输入提现金额");
  // Money is compared in cents: in floats, 0.1 + 0.2 is not 0.3.
  const std::optional<int64_t> cents = CentsOfYuan(amount);
  if (!cents) return Toast("请输入正确的提现金额");
  if (*cents < kLeastWithdrawal) return Toast("提现金额需大于10元");
  // The balance is read back from the label that WalletNode::Result filled. A label that does not
  // parse counts as 0, so the withdrawal is refused.
  if (*cents > CentsOfYuan(node->moneyText->GetText()).value_or(0)) return Toast("输入提现金额大于账户余额");
  if (isStart) return;
  // Set only after the checks have passed, since a refused entry gets no reply that would release
  // it.
  isStart = true;
  RequestUserDrawMoney_C2S request;
  request.set_binddrawmoneytype(zfbTg->IsOn() ? ALIPAY : WECHAT);
  request.set_drawmoney(amount);
  MessageProcessor::SendHttpMessage(request);
}

void WalletTXPnl::Result(const Msg_S2C& reply) {
  HOTFIX(reply);
  isStart = false;
  // Set ahead of the success test, because the history lists failed withdrawals too.
  node->walletHisPnl->isNeed = true;
  const RequestUserDrawMoney_S2C& outcome = reply.requestuserdrawmoney();
  if (!outcome.succeed()) return Toast("提现失败");
  SetActive(false);
  if (node->main) node->main->SetLocalPosition({0, 0});
  result->Open(outcome);
  node->RequestData();
}

void WalletResult::Open(const RequestUserDrawMoney_S2C& reply) {
  HOTFIX(reply);
  money1->SetText(reply.drawmoney());
  qd->SetText(ChannelName(reply.binddrawmoneytype()));
  money2->SetText(reply.procedurefee());
  SetActive(true);
}

void WalletResult::Close() {
  HOTFIX();
  GetComponent<SecondaryWindow>()->Close();
}

// The history

void WalletHisPnl::OnCreate() {
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_DRAW_MONEY_HISTORY_RECORD_S2C, &WalletHisPnl::Result);
  // isNeed stays true after a failure, so the next opening asks again.
  MessageRoutes::ResultOf(REQUEST_USER_DRAW_MONEY_HISTORY_RECORD_C2S).failed.Add(this, [this] {
    loading->SetActive(false);
  });
}

void WalletHisPnl::Open() {
  HOTFIX();
  SetActive(true);
  if (!isNeed) return;
  // The loading sign shows only while there are no rows; otherwise the old rows stay in view until
  // the reply.
  loading->SetActive(items.empty());
  MessageProcessor::SendHttpMessage(REQUEST_USER_DRAW_MONEY_HISTORY_RECORD_C2S);
}

void WalletHisPnl::Close() {
  HOTFIX();
  GetComponent<SecondaryWindow>()->Close();
}

void WalletHisPnl::Result(const Msg_S2C& reply) {
  HOTFIX(reply);
  isNeed = false;
  loading->SetActive(false);
  const auto& entries = reply.requestuserdrawmoneyhistoryrecord().drawmoneyhistory();
  for (int i = 0; i < entries.size(); ++i) {
    // Rows are kept and reused, and one is made only when i reaches the end of items. With three
    // rows and two entries, the first two are refilled, the second loses its line as the last one
    // shown, and the third is hidden by the loop below.
    if (i == static_cast<int>(items.size())) items.push_back(Instantiate(itemPrb, itParent));
    items[i]->Init(entries[i]);
    items[i]->line->SetActive(i + 1 < entries.size());
  }
  for (size_t i = entries.size(); i < items.size(); ++i) items[i]->SetActive(false);
  nulObj->SetActive(entries.empty());
}

void WalletHisItem::Init(const DrawMoneyHistory& entry) {
  HOTFIX(entry);
  title->SetText(entry.binddrawmoneytype() == ALIPAY ? "提现至支付宝账户" : "提现至微信账户");
  money->SetText(entry.drawmoney());
  txTime->SetText(MiscUtils::GetDateTimeByMillisecondsTimeStamp(entry.drawmoneytime()).ToString("yyyy-MM-dd"));
  txStext->SetActive(entry.state());
  txStext->SetText("手续费￥" + entry.procedurefee());
  txStute->SetText(entry.state() ? "交易成功" : "交易失败");
  txStute->SetColor(entry.state() ? right : wrong);
  // Brings back a row that a shorter list had hidden.
  SetActive(true);
}
