/*
 * Builds the state that calls share, and keeps what one call leaves for later. Pushes become
 * replies at once and wait in the call; end work waits in a list that `End` drains. Stored paths
 * turn into addresses and back over one root, so `PathOf` undoes `AddressOf`.
 */
#include "server/core/call.h"

#include <algorithm>

namespace server {
namespace {

constexpr char kStorePath[] = "/store/";

std::filesystem::path DatabaseFileIn(const std::filesystem::path& folder) {
  // True only when a folder was made: one that already exists keeps its permissions.
  if (std::filesystem::create_directories(folder)) {
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  }
  return folder / "server.db";
}

}  // namespace

World::World(Options given)
    : options(std::move(given)),
      db(DatabaseFileIn(options.dataFolder)),
      tables(options.contentFolder / "tables"),
      store({options.dataFolder / "store", options.contentFolder / "store"}) {}

Call::Call(World& world, Database& db, Time now)
    : world(world), db(db), tables(world.tables), now(now), today(DayOf(now)) {}

void Call::Push(UserId receiver, const google::protobuf::Message& body) {
  // Pushes leave one call at a time.
  if (IsReading()) throw NeedsWriter();
  pushes.emplace_back(receiver, ReplyOf(body));
}

void Call::AtEnd(void (*work)(Call&)) {
  if (std::ranges::find(atEnd, work) == atEnd.end()) atEnd.push_back(work);
}

void Call::End() {
  // What one work asks for in turn is done too, each once.
  for (size_t next = 0; next < atEnd.size(); ++next) {
    // Read by index, as the work may append and so move the list; finished entries stay until the
    // end, so `AtEnd` does not add them again.
    const auto work = atEnd[next];
    work(*this);
  }
  atEnd.clear();
  forTheEnd.clear();
}

std::string Call::AddressOf(const std::string& path) const {
  return path.empty() || path.find("://") != path.npos ? path : world.url + kStorePath + path;
}

std::string Call::PathOf(const std::string& address) const {
  const std::string root = world.url + kStorePath;
  return address.starts_with(root) ? address.substr(root.size()) : address;
}

}  // namespace server
