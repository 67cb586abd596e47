#include "games/framework/bot_moves.h"
#include "games/game17_librarian/game17.h"

namespace Games {
namespace {

/// A player reads the titles for a moment before each pick.
constexpr float kReadingSeconds = 0.8f;

/// A book that fits, or one that does not, while there is a slot; then the hand-in.
const BotMoves::Of<Game17> kMoves([](const Game17& game, bool isRight) -> std::optional<BotMove> {
  const int picks = static_cast<int>(game.Picks().size());
  if (!game.IsInteractable() || GameClocks::RoundSeconds() < (picks + 1) * kReadingSeconds) return {};
  if (game.HasEmptySlot()) {
    for (const auto& book : game.Books()) {
      if (book->IsColored() && book->Model().Fits(game.Topic()) == isRight) return BotMove::TapOn(book->Host());
    }
  }
  return BotMove::TapOn(game.SubmitButton());
});

}  // namespace
}  // namespace Games
