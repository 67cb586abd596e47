#include "engine/ui/text.h"
#include "games/framework/bot_moves.h"
#include "games/game01_span_recall/game1.h"

namespace Games {
namespace {

/// Once the digits are gone: the key of the next digit, or any other.
const BotMoves::Of<Game1> kMoves([](const Game1& game, bool isRight) -> std::optional<BotMove> {
  if (!game.IsTyping()) return {};
  const std::string next = game.Answer().substr(game.CurrentValue().size(), 1);
  for (const auto& key : game.Host()->GetComponentsInChildren<Game1InputNumber>()) {
    if ((key->GetComponentInChildren<Text>()->GetText() == next) == isRight) return BotMove::TapOn(key->Host());
  }
  return {};
});

}  // namespace
}  // namespace Games
