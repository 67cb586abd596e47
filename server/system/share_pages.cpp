// What the pages behind share links need beside what the link itself carries: the names of the games and abilities.
// They show nothing of any account.

#include "server/core/domain.h"

namespace server {
namespace {

WebReply Names(Call& call, const WebRequest&) {
  Json games = Json::object(), abilities = Json::object();
  for (const Json& row : call.tables.Rows("GameConfig"))
    games[std::to_string(row.at("GameID").get<int>())] = call.tables.ChineseText(row.at("GameName"));
  for (const Json& row : call.tables.Rows("GameAbilityConfig"))
    abilities[std::to_string(row.at("AbilityID").get<int>())] = call.tables.ChineseText(row.at("GameName"));
  return WebReply::Of({{"games", games}, {"abilities", abilities}});
}

const DomainEntry kSharePages("share pages", [](Domain& domain) { domain.Serve("GET", "/share/names", Names); });

}  // namespace
}  // namespace server
