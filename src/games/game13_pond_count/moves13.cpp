#include "engine/ui/text.h"
#include "games/framework/bot_moves.h"
#include "games/game13_pond_count/game13.h"

namespace Games {
namespace {

constexpr int kFarOff = 5;

/// Once the keypad shows: types the count, or one so far off that it earns nothing, a digit at a time, then submits it.
const BotMoves::Of<Game13> kMoves([](const Game13& game, bool isRight) -> std::optional<BotMove> {
  if (!game.IsAnswering()) return {};
  const std::string answer = std::to_string(game.FishCount() + (isRight ? 0 : kFarOff));
  const std::string& typed = game.Typed();
  if (typed == answer) return BotMove::TapOn(game.Key(Game13InputButtonType::Submit));
  if (!answer.starts_with(typed)) return BotMove::TapOn(game.Key(Game13InputButtonType::Backspace));
  for (const auto& digit : game.Digits()) {
    if (digit->text->GetText() == answer.substr(typed.size(), 1)) return BotMove::TapOn(digit->Host());
  }
  return {};
});

}  // namespace
}  // namespace Games
