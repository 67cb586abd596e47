#pragma once

#include "server/core/call.h"

// What one domain tells the others with `call.Notify`, and they follow with `domain.On`. Each is about `call.user`,
// and is heard inside the transaction that caused it, before the reply.

namespace server {

struct AccountCreated {};

/// Sent while the account's rows are still there; those that refer to it then go by themselves.
struct AccountDeleted {};

/// The user has signed out on one device: that login has ended.
struct SignedOut {};

/// The user's app is open: sent for each of its heartbeats.
struct UserSeen {};

/// A game's result has been accepted.
struct GameFinished {
  int gameId;
  GameTypeAbility ability;
  int grade;
  int64_t score;
  int64_t seconds;
  bool isTask;
  bool isSkipped;
  /// Where the score lies on its grade's curve, from 0 to 1.
  double standing;
};

/// The reading page has opened on a book, and its clock starts afresh.
struct BookOpened {};

/// A reading's result has been accepted.
struct ReadingSettled {
  int readerId;
  int64_t bookId;
  std::string bookName;
  /// A path in the object store, or empty.
  std::string bookCover;
  /// Only those that no earlier result of the same reading has counted.
  int64_t seconds;
  /// Of all the reading's counted seconds, those of its longest stretch at a pace: the average speed was kept up for
  /// so long. The time that a read page is held counts as reading, but not toward a speed.
  int64_t pacedSeconds;
  int averageSpeed;
  bool isTask;
  bool isBookFinished;
};

/// The last task of today's plan is done. Both counts include today.
struct PlanDayFinished {
  int totalDays;
  int streak;
};

struct ReadingAbilityChanged {
  /// From 0 to 100.
  double value;
};

}  // namespace server
