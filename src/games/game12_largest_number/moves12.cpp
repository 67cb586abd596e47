#include "games/framework/bot_moves.h"
#include "games/framework/game_node.h"
#include "games/game12_largest_number/game12.h"

namespace Games {
namespace {

/// The largest number, or the smallest, once its circle has come into the play area.
const BotMoves::Of<Game12> kMoves([](const Game12& game, bool isRight) -> std::optional<BotMove> {
  const Ref<SceneObject> circle = (isRight ? game.Items().back() : game.Items().front())->Host();
  if (!Game::GetGameNode()->GameSafeArea().Contains(circle->Position())) return {};
  return BotMove::TapOn(circle);
});

}  // namespace
}  // namespace Games
