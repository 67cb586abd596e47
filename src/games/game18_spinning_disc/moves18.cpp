#include <cmath>

#include "engine/base/clock.h"
#include "games/framework/bot_moves.h"
#include "games/game18_spinning_disc/game18.h"

namespace Games {
namespace {

/// Room for the disc's change of speed while the dart flies.
constexpr float kSafeMargin = 6;
/// A tap is seen in the frame after it is made.
constexpr float kTapDelayFrames = 1.5f;

/// A right throw goes in when no stuck dart will turn through its way while it flies, since a stuck dart's head sticks
/// out below the rim; a wrong one when a stuck dart will be right where it lands. With no dart in the disc yet, every
/// throw goes in.
const BotMoves::Of<Game18> kMoves([](const Game18& game, bool isRight) -> std::optional<BotMove> {
  if (!game.CanThrow()) return std::nullopt;
  const float delay = kTapDelayFrames * Clock::DeltaTime();
  const std::vector<float> from = game.StuckAnglesIn(delay), to = game.StuckAnglesIn(game.FlightSeconds(delay));
  bool isInWay = false, isWhereItLands = false;
  for (size_t n = 0; n < from.size(); ++n) {
    const float reach = BlockingDegrees() + kSafeMargin;
    // Angles grow as the disc turns, so the dart sweeps from `from` to `to`.
    isInWay |= from[n] < reach && to[n] > -reach;
    isWhereItLands |= std::abs(to[n]) < BlockingDegrees() / 2;
  }
  if (isRight ? isInWay : !from.empty() && !isWhereItLands) return std::nullopt;
  return BotMove::TapOn(game.Host());
});

}  // namespace
}  // namespace Games
