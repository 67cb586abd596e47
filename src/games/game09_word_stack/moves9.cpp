#include "games/framework/bot_moves.h"
#include "games/game09_word_stack/game9.h"

namespace Games {
namespace {

/// A word that was not shown, or one that was, once the options are up.
const BotMoves::Of<Game9> kMoves([](const Game9& game, bool isRight) -> std::optional<BotMove> {
  if (!game.IsAsking()) return {};
  for (const auto& option : game.Options()) {
    if (option->Model().isAnswer == isRight) return BotMove::TapOn(option->Host());
  }
  throw std::runtime_error("the panel lacks the option");
});

}  // namespace
}  // namespace Games
