#include "games/framework/bot_moves.h"
#include "games/game08_colour_words/game8.h"

namespace Games {
namespace {

/// "Match" when the word names its ink, and "mismatch" when it does not.
const BotMoves::Of<Game8> kMoves([](const Game8& game, bool isRight) {
  return BotMove::TapOn(game.Host()->FindDescendant(game.Question().IsMatch() == isRight ? "match" : "mismatch"));
});

}  // namespace
}  // namespace Games
