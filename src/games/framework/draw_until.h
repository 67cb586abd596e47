#pragma once

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace Games {

/// Enough for any rule that a row can meet with a fair chance at each draw.
constexpr int kDrawAttempts = 1000;

/// Draws again until `accept` takes a draw, at most `attempts` times, and then throws naming `rule`: a generator whose
/// round cannot be met fails at once instead of hanging the round. Its row `Require`s what makes the rule possible, so
/// that the content check refuses an impossible row before anyone plays it.
template <class Draw, class Accept>
std::invoke_result_t<Draw&> DrawUntil(Draw draw, Accept accept, const std::string& rule, int attempts = kDrawAttempts) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    auto drawn = draw();
    if (accept(std::as_const(drawn))) return drawn;
  }
  throw std::runtime_error("no draw met the rule: " + rule);
}

}  // namespace Games
