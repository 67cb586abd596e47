#include "games/framework/bot_moves.h"
#include "games/game04_symbol_groups/game4.h"

namespace Games {
namespace {

/// As long as a player looks before letting go.
constexpr double kPressSeconds = 0.6;

/// A cell of a group not found yet, or a cell whose three hold no group and no find.
const BotMoves::Of<Game4> kMoves([](const Game4& game, bool isRight) -> std::optional<BotMove> {
  if (!game.IsReady() || game.Finds() == kOccurrences) return {};
  const SymbolWall& wall = game.Wall();
  const std::array<int, kOccurrences> starts = wall.GroupStarts();
  for (int cell = 0; cell < std::ssize(game.Items()); ++cell) {
    const std::array<int, kGroupLength> selection = wall.SelectionAt(cell);
    const bool touchesFind = std::ranges::any_of(selection, [&](int index) { return game.Items()[index]->IsFound(); });
    const bool isGroup = std::ranges::find(starts, selection.front()) != starts.end();
    if (!touchesFind && isGroup == isRight)
      return BotMove::Hold(game.Items()[cell]->Host()->WorldRect().Center(), kPressSeconds);
  }
  return {};
});

}  // namespace
}  // namespace Games
