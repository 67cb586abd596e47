/*
 * Keeps one row for each lesson that a user reports as seen, and answers from those rows whether
 * the calling user has seen a given one.
 */
#include "server/games/lessons.h"

#include "server/core/domain.h"

namespace server {
namespace {

void MarkSeen(Call& call, const RequestTeachGuide_C2S& request) {
  // The three values are the whole primary key, so a lesson reported twice replaces its own row
  // instead of failing.
  call.db.Run("REPLACE INTO seenLessons VALUES (?, ?, ?)", call.user, request.teachtype(), request.typeid_());
}

const DomainEntry kLessons("lessons", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE seen_lessons (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      type INTEGER NOT NULL,
      id INTEGER NOT NULL,
      PRIMARY KEY (user, type, id)))");
  // Every name of the schema in one style, camel case.
  domain.Migrate(2, R"(
    ALTER TABLE seen_lessons RENAME TO seenLessons)");
  domain.Handle(MarkSeen);
});

}  // namespace

bool HasSeenLesson(Call& call, int teachType, int id) {
  return call.db.Exists("SELECT 1 FROM seenLessons WHERE user = ? AND type = ? AND id = ?", call.user, teachType, id);
}

}  // namespace server
