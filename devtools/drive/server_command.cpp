// The driver's `server …` command.

#include <map>

#include "devtools/drive/driver.h"

namespace {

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
      {"maintenance", [&] { server.SetMaintenance(args[1] == "off" ? std::nullopt : std::optional(args.Rest(1))); }},
      {"update", [&] { server.SetAppRelease({args[1], args[2] == "forced", args.Rest(3)}); }},
  };
  const auto action = actions.find(args[0]);
  if (action == actions.end()) throw std::invalid_argument("the server cannot do that");
  action->second();
  driver.Step();
}

const DriverCommand kServer("server", ControlServer);

}  // namespace
