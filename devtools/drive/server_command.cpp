// The driver's `server …` command.

#include <google/protobuf/text_format.h>

#include <fstream>
#include <map>

#include "core/user_info_model.h"
#include "devtools/drive/driver.h"
#include "server/campaigns/calendar.h"
#include "server/core/events.h"
#include "tests/server/hot_paths.h"

namespace {

/// Settles the day's tasks of the signed-in user, and a scored game of each ability, straight on the server.
void FinishPlan(Driver& driver) {
  using namespace protocol;
  // Right after a launch the saved login is still on its way.
  driver.WaitFor("a signed-in user", [] { return !UserInfoModel::Instance()->UserId().empty(); });
  const int64_t user = std::stoll(UserInfoModel::Instance()->UserId());
  driver.Server().Control().Transact([user](server::Call& call) {
    call.user = user;
    call.Notify(server::GameFinished{
        .gameId = 12, .ability = READ_TYPE_VISION, .grade = 3, .score = 2400, .seconds = 90, .standing = 0.8});
    call.Notify(server::GameFinished{
        .gameId = 1, .ability = READ_TYPE_MEMORY, .grade = 1, .score = 600, .seconds = 90, .standing = 0.2});
    call.Notify(server::GameFinished{
        .gameId = 8, .ability = READ_TYPE_CONCENTRATION, .grade = 2, .score = 1500, .seconds = 90, .standing = 0.5});
    call.Notify(server::GameFinished{
        .gameId = 5, .ability = READ_TYPE_UNDERSTAND, .grade = 2, .score = 1200, .seconds = 90, .standing = 0.4});
    for (const auto& task : call.db.Rows("SELECT id FROM planTasks WHERE user = ? ORDER BY place", call.user))
      call.Notify(server::GameFinished{.gameId = task.Int("id"), .isTask = true});
    call.Notify(server::ReadingSettled{.readerId = 1, .seconds = 300, .averageSpeed = 500, .isTask = true});
    // New medals would cover the screens: they are reckoned now, and their pushes dropped.
    call.End();
    call.pushes.clear();
  });
}

/// Writes the requests that the gate has had since `server record`, a line each, without what names the user's login
/// or the app's version, as the bench replays them for users of its own.
void WriteRecorded(server::Server& server, const std::string& file) {
  std::ofstream out(file);
  google::protobuf::TextFormat::Printer printer;
  printer.SetSingleLineMode(true);
  for (protocol::Msg_C2S request : server.TakeRecordedGate()) {
    request = server::hot_paths::AsSentBy(request, "", "");
    request.clear_token();
    request.clear_version();
    std::string line;
    printer.PrintToString(request, &line);
    out << line << "\n";
  }
  if (!out) throw std::runtime_error("cannot write " + file);
}

void ControlServer(Driver& driver, const DriverCommand::Arguments& args) {
  server::Server& server = driver.Server().Control();
  const auto id = [&] { return RoundToInt(args.Number(1)); };
  const std::map<std::string, Action> actions = {
      {"stop", [&] { server.Stop(); }},
      {"start", [&] { server.Start(); }},
      {"hold", [&] { server.Hold(id()); }},
      {"release", [&] { server.Release(id()); }},
      {"fail", [&] { server.Fail(id(), RoundToInt(args.NumberOr(2, 0))); }},
      {"clock",
       [&] {
         driver.SkipTime(args.Number(1) *
                         std::map<std::string, int>{{"minutes", 60}, {"hours", 3600}, {"days", 86400}}.at(args[2]));
       }},
      {"announce", [&] { server.Announce(args[1], args.Rest(2)); }},
      {"expire", [&] { server.ExpireTokens(); }},
      {"record", [&] { args.words.size() > 1 ? WriteRecorded(server, args[1]) : server.RecordGate(); }},
      {"maintenance", [&] { server.SetMaintenance(args[1] == "off" ? std::nullopt : std::optional(args.Rest(1))); }},
      {"update", [&] { server.SetAppRelease({args[1], args[2] == "forced", args.Rest(3)}); }},
      {"finish-plan", [&] { FinishPlan(driver); }},
      // The signed-in user, as an operator would name them by the serial number that the app shows.
      {"verify-student", [&] { server.Operate({"verify-student", UserInfoModel::Instance()->SerialNumber()}); }},
  };
  const auto action = actions.find(args[0]);
  if (action != actions.end()) {
    action->second();
  } else {
    // An operator's task of a domain, as velorin-server runs it.
    server.Operate(args.words);
  }
  driver.Step();
}

const DriverCommand kServer("server", ControlServer);

}  // namespace
