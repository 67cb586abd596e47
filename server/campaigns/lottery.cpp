// The members' lottery: a membership bought while it runs gives draws, and so do its tasks; the server chooses each
// prize and keeps what was won.

#include "server/campaigns/campaigns.h"
#include "server/core/crypto.h"
#include "server/core/domain.h"
#include "server/core/events.h"
#include "server/membership/membership.h"
#include "server/membership/orders.h"
#include "server/membership/shop.h"

namespace server {
namespace {

// Each row has a PrizeId, a Weight and a Delivery; Amount is read only for coins and cash.
constexpr char kPrizes[] = "LotteryPrizeConfig";
// In milliseconds, the unit in which the online task keeps its progress.
constexpr Time kOnlineGoal = 30 * kMinute;
/// Heartbeats further apart than this leave the time between them uncounted.
constexpr Time kLongestGap = kMinute;
constexpr int kSharesForADraw = 2;
constexpr int kDrawsForTheInstall = 2;
/// Tasks that can be finished once a run rather than once a day are kept under this day.
constexpr Day kOnceARun = 0;

// Empty while no lottery runs, so callers must check it before they use the run.
std::optional<RunningCampaign> Lottery(Call& call) { return RunningCampaignOf(call, BUY_VIP_LOTTERY_ACTIVE); }

// A run is known by the start of its window, and a row in lotteryPlayers is what makes someone a
// player of it. The row stays when the draws are used up, so a player without draws can still earn
// more from tasks.
bool HasJoined(Call& call, const RunningCampaign& lottery) {
  return call.db.Exists("SELECT 1 FROM lotteryPlayers WHERE user = ? AND run = ?", call.user, lottery.start);
}

// Creates the player's row or adds to it: with 1 draw left, 2 more make 3. Only a bought
// membership may create the row; the tasks get here after HasJoined has found one.
void AddDraws(Call& call, const RunningCampaign& lottery, int draws) {
  call.db.Run(
      "INSERT INTO lotteryPlayers (user, run, draws) VALUES (?, ?, ?) "
      "ON CONFLICT (user, run) DO UPDATE SET draws = draws + excluded.draws",
      call.user, lottery.start, draws);
}

// Counts this run alone: draws left over from an earlier run have another start and do not carry
// over.
int DrawsLeft(Call& call, const RunningCampaign& lottery) {
  return static_cast<int>(
      call.db.Number("SELECT draws FROM lotteryPlayers WHERE user = ? AND run = ?", call.user, lottery.start));
}

// The day is part of the key in lotteryTasks, so a daily task starts from nothing each day without
// any reset.
Day DayOfTask(Call& call, ActiveTaskEnum task) { return task == DOWNLOAD_ZERU_APK ? kOnceARun : call.today; }

struct TaskState {
  // Milliseconds for the online task, a count of reports for the others.
  int64_t progress = 0;
  bool isFinished = false;
  // The last heartbeat counted for the online task; 0 before the first of the day, and for the
  // other tasks.
  Time lastSeen = 0;
};

TaskState StateOf(Call& call, const RunningCampaign& lottery, ActiveTaskEnum task) {
  const auto row = call.db.First("SELECT * FROM lotteryTasks WHERE user = ? AND run = ? AND day = ? AND task = ?",
                                 call.user, lottery.start, DayOfTask(call, task), task);
  if (!row) return {};
  return {row->Long("progress"), row->Flag("finished"), row->Long("lastSeen")};
}

void Save(Call& call, const RunningCampaign& lottery, ActiveTaskEnum task, const TaskState& state) {
  // The values go by position, so they must keep the order of the table's columns. The key of
  // user, run, day and task makes this replace the task's earlier state.
  call.db.Run("REPLACE INTO lotteryTasks VALUES (?, ?, ?, ?, ?, ?, ?)", call.user, lottery.start, DayOfTask(call, task),
              task, state.progress, state.isFinished, state.lastSeen);
}

/// Counts a step of the task, and gives its draws when that finishes it.
void Advance(Call& call, const RunningCampaign& lottery, ActiveTaskEnum task, int64_t steps, int64_t goal, int draws) {
  TaskState state = StateOf(call, lottery, task);
  // A finished task takes no more steps, so its draws are given once for each day, or once a run
  // for the install.
  if (state.isFinished) return;
  state.progress += steps;
  state.isFinished = state.progress >= goal;
  // Saved even when no time was counted, since the next heartbeat measures its gap from here.
  if (task == DAY_ONLINE_30_TIME) state.lastSeen = call.now;
  Save(call, lottery, task, state);
  if (state.isFinished) AddDraws(call, lottery, draws);
}

// Outside the lottery's days the pointer is null, and the three tasks are still listed, with no
// progress.
void FillLottery(Call& call, const RunningCampaign* lottery, RequestActiveInfo_S2C& reply) {
  BuyVipLotteryActiveInfo& info = *reply.mutable_buyviplotteryactiveinfo();
  info.set_isjoinactive(lottery && HasJoined(call, *lottery));
  info.set_lavelotterytimes(lottery ? DrawsLeft(call, *lottery) : 0);
  for (const ActiveTaskEnum task : {DAY_ONLINE_30_TIME, DAY_SHARE_ACTIVE, DOWNLOAD_ZERU_APK}) {
    const TaskState state = lottery ? StateOf(call, *lottery, task) : TaskState{};
    ActiveTask& row = *info.add_activetask();
    row.set_activetaskenum(task);
    // Fits in 32 bits: online time stops growing once it reaches 30 minutes, and one step adds a
    // minute at most.
    row.set_finishtime(static_cast<int32_t>(state.progress));
    row.set_isfinish(state.isFinished);
  }
}

void JoinByMembership(Call& call, const MembershipBought& bought) {
  // Every purchase during the run adds its draws; one made outside it adds nothing and does not
  // join.
  if (const auto lottery = Lottery(call)) AddDraws(call, *lottery, bought.lotteryDraws);
}

/// Anyone may join the members' lottery while it runs: buying a membership is the way in.
void TellOfLottery(Call& call, const MembershipsListed& listed) {
  listed.reply.set_isjoinbvlactive(Lottery(call).has_value());
}

void CountOnlineTime(Call& call, const UserSeen&) {
  const auto lottery = Lottery(call);
  if (!lottery || !HasJoined(call, *lottery)) return;
  const TaskState state = StateOf(call, *lottery, DAY_ONLINE_30_TIME);
  const Time gap = call.now - state.lastSeen;
  // Heartbeats at 0, 40 and 130 seconds count 40 seconds: the first has nothing before it, and the
  // last gap of 90 is too long. The first heartbeat of a day counts nothing either, as that day
  // has no row yet.
  Advance(call, *lottery, DAY_ONLINE_30_TIME, state.lastSeen > 0 && gap <= kLongestGap ? gap : 0, kOnlineGoal, 1);
}

void ReportTask(Call& call, const ReportUserFinishBvlActiveTask_C2S& request) {
  const auto lottery = Lottery(call);
  // This must come first, because the next check reads the run.
  Require(lottery.has_value(), ERROR_ACTIVE_IS_NOT_TIME_LIMIT);
  Require(HasJoined(call, *lottery), ERROR_NOT_JOIN_ACTIVE_ERROR);
  // The online time is the server's to count.
  Require(request.activetaskenum() != DAY_ONLINE_30_TIME);
  // The second report of the day finishes the task and gives the draw.
  if (request.activetaskenum() == DAY_SHARE_ACTIVE) Advance(call, *lottery, DAY_SHARE_ACTIVE, 1, kSharesForADraw, 1);
  if (request.activetaskenum() == DOWNLOAD_ZERU_APK)
    Advance(call, *lottery, DOWNLOAD_ZERU_APK, 1, 1, kDrawsForTheInstall);
}

/// A prize of the table, by its weight.
const Json& ChoosePrize(Call& call) {
  const Json& prizes = call.tables.Rows(kPrizes);
  int total = 0;
  for (const Json& prize : prizes) total += prize.at("Weight").get<int>();
  int pick = RandomBelow(total);
  for (const Json& prize : prizes) {
    pick -= prize.at("Weight").get<int>();
    if (pick < 0) return prize;
  }
  return prizes.back();
}

RequestUserBvlActiveLottery_S2C Draw(Call& call, const RequestUserBvlActiveLottery_C2S&) {
  const auto lottery = Lottery(call);
  Require(lottery.has_value(), ERROR_ACTIVE_IS_NOT_TIME_LIMIT);
  Require(HasJoined(call, *lottery), ERROR_NOT_JOIN_ACTIVE_ERROR);
  // Keeps the count from going below zero when the draw is taken off.
  Require(DrawsLeft(call, *lottery) > 0, ERROR_NOT_LOTTERY_TIMES_ERROR);
  call.db.Run("UPDATE lotteryPlayers SET draws = draws - 1 WHERE user = ? AND run = ?", call.user, lottery->start);

  const Json& prize = ChoosePrize(call);
  // Coins and cash are paid out at once, cash through an event that carries the amount in fen. Any
  // other delivery is only recorded here.
  const std::string delivery = prize.at("Delivery");
  if (delivery == "coins") AddReadingCoins(call, prize.at("Amount").get<int64_t>());
  if (delivery == "cash") call.Notify(LotteryCashWon{prize.at("Amount").get<int64_t>()});
  call.db.Run("INSERT INTO lotteryWins (user, prize, byPost, at) VALUES (?, ?, ?, ?)", call.user,
              prize.at("PrizeId").get<int>(), delivery == "post", call.now);

  RequestUserBvlActiveLottery_S2C reply;
  reply.set_prizeid(prize.at("PrizeId"));
  // Read again after the update, so the draw just made is already taken off.
  reply.set_lavelotterytimes(DrawsLeft(call, *lottery));
  reply.mutable_commonresult()->set_success(true);
  reply.mutable_commonresult()->set_protoid(REQUEST_USER_BVL_ACTIVE_LOTTERY_C2S);
  return reply;
}

/// Newest first. A prize that goes by post asks for an address until it has one.
RequestUserBvlWinLotteryRecord_S2C Wins(Call& call, const RequestUserBvlWinLotteryRecord_C2S&) {
  RequestUserBvlWinLotteryRecord_S2C reply;
  // Wins of every run are listed, also after the lottery has ended. The address kind is bound
  // first because its placeholder stands in the inner query, ahead of the user's.
  const auto wins = call.db.Rows(
      "SELECT id, prize, byPost, at, EXISTS (SELECT 1 FROM addresses WHERE addresses.user = lotteryWins.user "
      "AND kind = ? AND record = lotteryWins.id) AS addressed FROM lotteryWins WHERE user = ? ORDER BY id DESC",
      BVL_ACTIVE_PRIZE_ADDRESS, call.user);
  for (const Row& win : wins) {
    WinLotteryRecord& record = *reply.add_winlotteryrecord();
    record.set_recordid(win.Long("id"));
    record.set_prizeid(win.Int("prize"));
    // Only a prize by post depends on an address; all others show as sent to the wallet.
    record.set_prizestatus(!win.Flag("byPost")     ? SEND_WALLET
                           : win.Flag("addressed") ? UPDATE_POST_ADDRESS
                                                   : ADD_POST_ADDRESS);
    record.set_winlotterytime(win.Long("at"));
  }
  return reply;
}

const ActiveInfoEntry kLotteryInfo(BUY_VIP_LOTTERY_ACTIVE, FillLottery);

const DomainEntry kLottery("lottery", [](Domain& domain) {
  // AddDraws and Save rely on the primary keys of the first two tables to find the row to change.
  // AUTOINCREMENT never gives a win's id out again, so an address kept under it cannot come to
  // belong to a later win.
  domain.Migrate(1, R"(
    CREATE TABLE lottery_players (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      run INTEGER NOT NULL,
      draws INTEGER NOT NULL,
      PRIMARY KEY (user, run));
    CREATE TABLE lottery_tasks (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      run INTEGER NOT NULL,
      day INTEGER NOT NULL,
      task INTEGER NOT NULL,
      progress INTEGER NOT NULL,
      finished INTEGER NOT NULL,
      lastSeen INTEGER NOT NULL,
      PRIMARY KEY (user, run, day, task));
    CREATE TABLE lottery_wins (
      id INTEGER PRIMARY KEY AUTOINCREMENT,
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      prize INTEGER NOT NULL,
      byPost INTEGER NOT NULL,
      at INTEGER NOT NULL))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE lottery_players RENAME TO lotteryPlayers;
    ALTER TABLE lottery_tasks RENAME TO lotteryTasks;
    ALTER TABLE lottery_wins RENAME TO lotteryWins)");
  domain.Handle(ReportTask);
  domain.Handle(Draw);
  domain.Handle(Wins);
  domain.On(JoinByMembership);
  domain.On(TellOfLottery);
  domain.On(CountOnlineTime);
});

}  // namespace
}  // namespace server
