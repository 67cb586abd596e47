// The reading modes: what a mode's page offers, and when its lesson comes first.
#include "server/comments/comments.h"
#include "server/core/domain.h"
#include "server/library/books.h"
#include "server/reading/readings.h"

namespace server {
namespace {

constexpr int64_t kGuideText = 31008100010;

RequestReaderDetail_S2C DescribeMode(Call& call, const RequestReaderDetail_C2S& request) {
  Require(ReaderEnum_IsValid(request.readerid()));
  RequestReaderDetail_S2C reply;
  for (const BookDetail& book : ShelfBooks(call)) *reply.add_booklist() = book;
  reply.set_readspeed(call.db.Number("SELECT speed FROM readings WHERE user = ? AND mode = ? ORDER BY id DESC LIMIT 1",
                                     call.user, request.readerid()));
  reply.set_languagetips(kGuideText);
  if (const Json* voice = call.tables.Find("ReadingGuideVoiceConfig", request.readerid())) {
    reply.set_dub(voice->at("Dub"));
    reply.set_dubtime(voice->at("DubTime"));
  }
  reply.set_discusscount(CommentCount(call, READER_DISCUSS_TYPE, std::to_string(request.readerid())));
  reply.set_pictureurl(call.AddressOf("books/covers/default.png"));
  return reply;
}

/// The paced modes by the level of the main ability that each trains, as the "readingconfig" table groups them. No mode
/// is locked: every one is open to every user.
RequestReaderList_S2C ListModes(Call& call, const RequestReaderList_C2S&) {
  std::map<int, ReaderListGenre> levels;
  for (const Json& row : call.tables.Rows("readingconfig")) {
    const int level = row.at("ReadingAbilityMainType");
    if (!ReaderType_IsValid(level)) continue;
    ReaderListGenre& genre = levels[level];
    genre.set_type(static_cast<ReaderType>(level));
    ReaderNature& mode = *genre.add_readernature();
    mode.set_readerid(row.at("ReadingID"));
    mode.set_lock(false);
  }
  RequestReaderList_S2C reply;
  for (auto& [level, genre] : levels) *reply.add_readerlistgenre() = std::move(genre);
  return reply;
}

RequestStartReader_S2C StartMode(Call& call, const RequestStartReader_C2S& request) {
  Require(ReaderEnum_IsValid(request.readerid()));
  EndReading(call);
  const bool isFirst = call.db.Run("INSERT OR IGNORE INTO startedModes VALUES (?, ?)", call.user, request.readerid());
  RequestStartReader_S2C reply;
  reply.set_isgameteach(isFirst && request.readerid() != NORMAL_READER);
  return reply;
}

const DomainEntry kModes("reading modes", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE started_modes (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      mode INTEGER NOT NULL,
      PRIMARY KEY (user, mode)))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE started_modes RENAME TO startedModes)");
  domain.Handle(ListModes);
  domain.Handle(DescribeMode);
  domain.Handle(StartMode);
});

}  // namespace
}  // namespace server
