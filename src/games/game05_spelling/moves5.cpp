#include "games/framework/bot_moves.h"
#include "games/game05_spelling/game5.h"

namespace Games {
namespace {

/// "Right" when the word is written correctly, and "wrong" when it is not.
const BotMoves::Of<Game5> kMoves([](const Game5& game, bool isRight) -> std::optional<BotMove> {
  if (!game.Question()) return {};
  return BotMove::TapOn(game.Host()->FindDescendant(game.Question()->IsRight() == isRight ? "right" : "wrong"));
});

}  // namespace
}  // namespace Games
