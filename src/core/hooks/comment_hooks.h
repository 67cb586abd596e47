#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/base/service.h"
#include "engine/base/signal.h"
#include "net/protocol/protocol.h"

/// How the screens that have comments reach the comment section, which fills this in its `Install()`.
struct CommentHooks {
  static CommentHooks& Current() { return Service<CommentHooks>(); }

  /// Opens the comments on one thing: a reading mode, a game, an article or a course, named by its id in decimal.
  /// `closed` hears the latest total when the section closes.
  std::function<void(const std::string& modeId, protocol::DiscussMode mode, Callback<int64_t> closed)> openComment;

  /// What can be commented on, as the feature that shows it names and opens it for a message about a comment.
  struct Thing {
    std::function<std::string(const std::string& modeId)> name;
    std::function<void(const std::string& modeId)> open;
  };
  std::map<protocol::DiscussMode, Thing> things;
};

/// What a button or line that leads to the comments shows of their count: the number, or "99+" from a hundred on.
inline std::string CommentCountLabel(int64_t count) {
  constexpr int64_t kShownWhole = 100;
  return count < kShownWhole ? std::to_string(count) : "99+";
}
