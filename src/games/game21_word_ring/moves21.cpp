#include "games/framework/bot_moves.h"
#include "games/game21_word_ring/game21.h"

namespace Games {
namespace {

/// Room kept from a segment's ends, for the car's body, which touches the far end's marker a little early. A tap is
/// judged at the start of the next frame, before the car moves again, so where the car is now is where it is judged.
constexpr float kEdgeDegrees = 3;

/// A right tap comes while the car is well inside the target's segment, a wrong one while it is well inside another's.
const BotMoves::Of<Game21> kMoves([](const Game21& game, bool isRight) -> std::optional<BotMove> {
  if (!game.CanTap()) return std::nullopt;
  const float at = game.CarRingAngle();
  const std::vector<Gamer21ItemModel>& words = game.Words();
  for (size_t k = 0; k < words.size(); ++k) {
    const bool isInside = words[k].start + kEdgeDegrees < at && at < words[k].end - kEdgeDegrees;
    if (isInside && (static_cast<int>(k) == game.Target()) == isRight) return BotMove::TapOn(game.Host());
  }
  return std::nullopt;
});

}  // namespace
}  // namespace Games
