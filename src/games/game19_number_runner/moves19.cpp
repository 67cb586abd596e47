#include "games/framework/bot_moves.h"
#include "games/game19_number_runner/game19.h"

namespace Games {
namespace {

/// A good player answers the field once every circle is in place, and jumps so that the next obstacle passes under
/// the middle of the jump; a bad one taps a wrong circle and never jumps. The runner runs between rounds too.
const BotMoves::Of<Game19> kMoves(
    [](const Game19& game, bool isRight) -> std::optional<BotMove> {
      const auto& items = game.Items();
      const bool isSettled =
          !items.empty() && std::ranges::none_of(items, [](const Ref<Game19Item>& item) { return item->isDropping; });
      if (game.IsGaming() && !game.IsAnswered() && isSettled) {
        for (const Ref<Game19Item>& item : items) {
          if ((item->n == game.Target()) == isRight) return BotMove::TapOn(item->Host());
        }
      }
      if (!isRight || !game.CanJump()) return std::nullopt;
      const std::optional<float> coming = game.SecondsToNextObstacle();
      const float lead = (game.Round().JumpTime - PassingSeconds(game.BarrierSpeedUnits())) / 2;
      if (!coming || *coming > lead) return std::nullopt;
      return BotMove::TapOn(game.JumpButton());
    },
    BotMoves::Between::Rounds);

}  // namespace
}  // namespace Games
