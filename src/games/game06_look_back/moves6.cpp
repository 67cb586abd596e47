#include "games/framework/bot_moves.h"
#include "games/game06_look_back/game6.h"

namespace Games {
namespace {

/// A player takes a moment to see the new picture before answering.
constexpr float kThinkingSeconds = 1.5f;

/// The picture that came so many before, or any other.
const BotMoves::Of<Game6> kMoves([](const Game6& game, bool isRight) -> std::optional<BotMove> {
  if (GameClocks::RoundSeconds() < kThinkingSeconds) return {};
  for (const auto& item : game.Items()) {
    if ((item->Model() == game.Answer()) == isRight) return BotMove::TapOn(item->Host());
  }
  throw std::runtime_error("the grid lacks the option");
});

}  // namespace
}  // namespace Games
