#include "server/training/plan.h"

#include <algorithm>
#include <set>

#include "server/account/users.h"
#include "server/core/domain.h"
#include "server/core/events.h"
#include "server/training/abilities.h"

namespace server {
namespace {

constexpr CustomMode kFirstMode = MODE_TWO, kCustomMode = MODE_SIX;
constexpr size_t kLeastModules = 3, kLeastGames = 3;
/// A module's ability is its number times this.
constexpr int kAbilityStep = 10;
constexpr int kStores = 2;

struct Task {
  TaskType type;
  int id;
  bool isDone = false;
};

/// The days whose plan was done, which number the plan's days; and the run of them that ends today or yesterday.
int PlanDays(Call& call) {
  return static_cast<int>(call.db.Number("SELECT days FROM planDaysDone WHERE user = ?", call.user));
}
int PlanStreak(Call& call) {
  return static_cast<int>(
      call.db.Number("SELECT MAX(streak) FROM trainedDays WHERE user = ? AND day >= ?", call.user, call.today - 1));
}

int IdOf(const Json& row) {
  const Json& id = row.front();
  return id.is_string() ? std::stoi(id.get<std::string>()) : id.get<int>();
}

const Json& RowsOrNone(Call& call, const std::string& table) {
  static const Json kNone = Json::array();
  return call.tables.Has(table) ? call.tables.Rows(table) : kNone;
}

RequestUserCurrentMode_S2C CurrentMode(Call& call, const RequestUserCurrentMode_C2S& = {}) {
  if (const auto row = call.db.First("SELECT mode FROM planModes WHERE user = ?", call.user))
    return row->Message<RequestUserCurrentMode_S2C>("mode");
  RequestUserCurrentMode_S2C mode;
  mode.set_patternid(kFirstMode);
  return mode;
}

/// What the mode trains, in order; a named mix may have a module twice.
std::vector<int> ModulesOf(Call& call, const RequestUserCurrentMode_S2C& mode) {
  if (mode.patternid() == kCustomMode) return {mode.custompatterntype().begin(), mode.custompatterntype().end()};
  const Json* row = call.tables.Find("TrainingModeConfig", mode.patternid());
  Require(row);
  std::vector<int> modules;
  for (const std::string& module : Split(row->at("Modules").get<std::string>())) modules.push_back(std::stoi(module));
  return modules;
}

struct Candidate {
  int gameId, module;
  int64_t lastPlay;
};

/// The least recently played first.
std::vector<Candidate> RestedGames(Call& call) {
  std::vector<Candidate> games;
  for (const Json& row : RowsOrNone(call, "gameconfig")) {
    GameTypeAbility ability = READ_NORMAL;
    GameTypeAbility_Parse(row.at("GameAbilityMainType").get<std::string>(), &ability);
    games.push_back(
        {IdOf(row), ability / kAbilityStep,
         call.db.Number("SELECT MAX(rowid) FROM abilityPlays WHERE user = ? AND game = ?", call.user, IdOf(row))});
  }
  std::stable_sort(games.begin(), games.end(), [](const auto& a, const auto& b) { return a.lastPlay < b.lastPlay; });
  return games;
}

std::vector<Task> ComposePlan(Call& call) {
  const std::vector<int> modules = ModulesOf(call, CurrentMode(call));
  std::vector<Candidate> games = RestedGames(call);
  std::vector<Task> tasks;
  const auto takeGame = [&](const auto& isWanted) {
    const auto game = std::ranges::find_if(games, isWanted, &Candidate::module);
    if (game == games.end()) return false;
    tasks.push_back({GAME_TYPE, game->gameId});
    games.erase(game);
    return true;
  };
  const auto isChosen = [&](int module) { return std::ranges::count(modules, module) > 0; };

  for (const int module : modules) takeGame([module](int other) { return other == module; });
  while (tasks.size() < kLeastGames) {
    if (!takeGame(isChosen) && !takeGame([](int) { return true; })) break;
  }
  // Classical reading has no result, so it could never finish a task.
  std::vector<int> readers;
  for (const Json& row : RowsOrNone(call, "readingconfig")) {
    if (IdOf(row) != NORMAL_READER) readers.push_back(IdOf(row));
  }
  if (isChosen(TYPE_READER) && !readers.empty())
    tasks.push_back({READER_TYPE, readers[PlanDays(call) % readers.size()]});
  return tasks;
}

/// Composed when it is first needed, and then fixed for the day.
std::vector<Task> TodaysPlan(Call& call) {
  std::vector<Task> tasks;
  for (const Row& row :
       call.db.Rows("SELECT * FROM planTasks WHERE user = ? AND day = ? ORDER BY place", call.user, call.today))
    tasks.push_back({static_cast<TaskType>(row.Int("type")), row.Int("id"), row.Flag("done")});
  if (!tasks.empty()) return tasks;

  tasks = ComposePlan(call);
  call.db.Run("DELETE FROM planTasks WHERE user = ?", call.user);
  for (size_t place = 0; place < tasks.size(); ++place) {
    call.db.Run("INSERT INTO planTasks VALUES (?, ?, ?, ?, ?, 0)", call.user, call.today, place, tasks[place].type,
                tasks[place].id);
  }
  return tasks;
}

int CountDone(const std::vector<Task>& tasks) { return static_cast<int>(std::ranges::count_if(tasks, &Task::isDone)); }

/// A game must be the planned one; a reading counts in whichever mode the user has chosen to do it.
void Advance(Call& call, TaskType type, int id) {
  const std::vector<Task> tasks = TodaysPlan(call);
  const int place = CountDone(tasks);
  if (place == std::ssize(tasks) || tasks[place].type != type || (type == GAME_TYPE && tasks[place].id != id)) return;
  call.db.Run("UPDATE planTasks SET done = 1 WHERE user = ? AND place = ?", call.user, place);
  if (place + 1 < std::ssize(tasks)) return;

  const int streak = PlanStreak(call) + 1;
  call.db.Run("INSERT INTO trainedDays VALUES (?, ?, ?)", call.user, call.today, streak);
  call.Notify(PlanDayFinished{PlanDays(call), streak});
}

/// Only practice does a task: a play that earned something, and a reading that counted seconds of a book held.
void AdvanceByGame(Call& call, const GameFinished& game) {
  if (game.isTask && !game.isSkipped) Advance(call, GAME_TYPE, game.gameId);
}

void AdvanceByReading(Call& call, const ReadingSettled& reading) {
  if (reading.isTask && reading.seconds > 0) Advance(call, READER_TYPE, reading.readerId);
}

RequestAbilityTraining_S2C DescribePlan(Call& call, const RequestAbilityTraining_C2S&) {
  const std::vector<Task> tasks = TodaysPlan(call);
  const int done = CountDone(tasks), planDays = PlanDays(call);
  const bool isFinished = IsPlanDone(call, call.today);

  RequestAbilityTraining_S2C reply;
  TodayTask& today = *reply.mutable_todaytask();
  today.set_taskcount(static_cast<int>(tasks.size()));
  today.set_taskfinish(isFinished);
  if (done < std::ssize(tasks)) {
    today.set_tasknumber(std::to_string(done + 1));
    today.set_tasktype(tasks[done].type);
    today.set_taskid(tasks[done].id);
  }
  for (const Task& task : tasks) {
    if (task.type == GAME_TYPE) reply.add_gameidlist(task.id);
  }
  reply.set_readabilityvalue(AbilityText(AbilityOf(call, READ_TOTAL)));
  reply.set_cumulativetraindays(TrainedDays(call, call.user));
  reply.set_seriestraindays(StreakOf(call, call.user));
  reply.set_joinnum(static_cast<int>(call.db.Number("SELECT count FROM planHolders")));
  reply.set_taskday(isFinished ? planDays : planDays + 1);
  return reply;
}

void ChooseMode(Call& call, const RequestMultiModalityTask_C2S& request) {
  Require(request.patternid() >= kFirstMode);
  RequestUserCurrentMode_S2C mode;
  mode.set_patternid(request.patternid());
  if (mode.patternid() == kCustomMode) {
    const std::set<int> modules(request.custompatterntype().begin(), request.custompatterntype().end());
    Require(modules.size() >= kLeastModules);
    mode.mutable_custompatterntype()->Add(modules.begin(), modules.end());
  }
  call.db.Run("REPLACE INTO planModes VALUES (?, ?)", call.user, mode);
  if (CountDone(TodaysPlan(call)) == 0) call.db.Run("DELETE FROM planTasks WHERE user = ?", call.user);
}

/// A user has no breathing drill in their plan, and no switch for it, until they have once set it.
RequestUserTaskBreathTool_S2C BreathingDrill(Call& call, const RequestUserTaskBreathTool_C2S& request) {
  if (request.operatetype() == kStores)
    call.db.Run("REPLACE INTO planBreathing VALUES (?, ?)", call.user, request.breathtool());
  RequestUserTaskBreathTool_S2C reply;
  reply.set_breathtool(
      static_cast<BreathTool>(call.db.Number("SELECT choice FROM planBreathing WHERE user = ?", call.user)));
  reply.set_isusebreathtool(reply.breathtool() == BREATH_OPEN);
  return reply;
}

/// The plan tab invites to the certification exam after a week of training, when there is a reading ability to
/// speak of.
void InviteToExam(Call& call, const AccountDescribed& described) {
  constexpr int kTrainingDaysBeforeInvitation = 7;
  described.account.set_isshowvsrtpops(TrainedDays(call, call.user) >= kTrainingDaysBeforeInvitation &&
                                       AbilityOf(call, READ_TOTAL) > 0);
}

const DomainEntry kPlan("plan", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE plan_modes (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      mode BLOB NOT NULL);
    CREATE TABLE plan_breathing (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      choice INTEGER NOT NULL);
    CREATE TABLE plan_tasks (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      day INTEGER NOT NULL,
      place INTEGER NOT NULL,
      type INTEGER NOT NULL,
      id INTEGER NOT NULL,
      done INTEGER NOT NULL,
      PRIMARY KEY (user, place));
    CREATE TABLE trained_days (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      day INTEGER NOT NULL,
      streak INTEGER NOT NULL,
      PRIMARY KEY (user, day)))");
  // Counts those who have a plan without reading everyone's tasks.
  domain.Migrate(2, "CREATE INDEX plan_tasks_by_place ON plan_tasks (place)");
  // Every name of the schema in one style, camel case.
  domain.Migrate(3, R"(
    ALTER TABLE plan_breathing RENAME TO planBreathing;
    ALTER TABLE plan_modes RENAME TO planModes;
    ALTER TABLE plan_tasks RENAME TO planTasks;
    ALTER TABLE trained_days RENAME TO trainedDays;
    DROP INDEX plan_tasks_by_place;
    CREATE INDEX planTasksByPlace ON planTasks (place))");
  // Those who have a plan, counted as plans are made and dropped: the count of everyone's first tasks read one entry
  // of the index for each user who ever had a plan, on the writer, at every look at the plan.
  domain.Migrate(4, R"(
    CREATE TABLE planHolders (count INTEGER NOT NULL);
    INSERT INTO planHolders SELECT COUNT(*) FROM planTasks WHERE place = 0;
    CREATE TRIGGER planHoldersJoined AFTER INSERT ON planTasks WHEN NEW.place = 0 BEGIN
      UPDATE planHolders SET count = count + 1;
    END;
    CREATE TRIGGER planHoldersLeft AFTER DELETE ON planTasks WHEN OLD.place = 0 BEGIN
      UPDATE planHolders SET count = count - 1;
    END;
    DROP INDEX planTasksByPlace)");
  // And the days whose plan a user did, counted as they are done rather than read at each look at the plan.
  domain.Migrate(5, R"(
    CREATE TABLE planDaysDone (
      user INTEGER PRIMARY KEY REFERENCES users ON DELETE CASCADE,
      days INTEGER NOT NULL);
    INSERT INTO planDaysDone SELECT user, COUNT(*) FROM trainedDays GROUP BY user;
    CREATE TRIGGER planDaysDoneCounted AFTER INSERT ON trainedDays BEGIN
      INSERT INTO planDaysDone VALUES (NEW.user, 1) ON CONFLICT DO UPDATE SET days = days + 1;
    END)");
  domain.Handle(DescribePlan);
  domain.Handle(CurrentMode);
  domain.Handle(ChooseMode);
  domain.Handle(BreathingDrill);
  domain.On(AdvanceByGame);
  domain.On(AdvanceByReading);
  domain.On(InviteToExam);
});

}  // namespace

// The record keeps the count of a user's days as they arrive; counting them read a year's history at each launch.
int TrainedDays(Call& call, UserId user) {
  return static_cast<int>(call.db.Number("SELECT activeDays FROM recordedTotals WHERE user = ?", user));
}

int StreakOf(Call& call, UserId user) {
  return static_cast<int>(
      call.db.Number("SELECT score FROM recordedStreaks WHERE user = ? AND last >= ?", user, call.today - 1));
}

bool HasTrainedOn(Call& call, Day day) {
  return call.db.Exists("SELECT 1 FROM recordedDays WHERE user = ? AND day = ?", call.user, day);
}

bool IsPlanDone(Call& call, Day day) {
  return call.db.Exists("SELECT 1 FROM trainedDays WHERE user = ? AND day = ?", call.user, day);
}

}  // namespace server
