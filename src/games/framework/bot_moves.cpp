/*
 * Turns scene objects into gestures aimed at their current centres, and looks up the gesture that
 * answers a running game. Registration fills two static lists, one of choosers and one of tests
 * for games that go on between rounds; both are searched in the order of registration.
 */
#include "games/framework/bot_moves.h"

#include <algorithm>

#include "engine/text/format.h"
#include "games/framework/game.h"

namespace Games {
std::optional<BotMove> BotMove::TapOn(const Ref<SceneObject>& object) {
  if (!object) return {};
  return Tap(object->WorldRect().Center());
}

std::optional<BotMove> BotMove::DragBetween(const Ref<SceneObject>& from, const Ref<SceneObject>& to, double seconds) {
  if (!from || !to) return {};
  return Drag(from->WorldRect().Center(), to->WorldRect().Center(), seconds);
}

// Built on first use, so registrations made while other files' statics are initialised find it
// ready, whatever their order.
std::vector<BotMoves::AnyChooser>& BotMoves::Choosers() {
  static std::vector<AnyChooser> choosers;
  return choosers;
}

std::vector<BotMoves::IsOfGame>& BotMoves::BetweenRounds() {
  static std::vector<IsOfGame> games;
  return games;
}

void BotMoves::Register(AnyChooser choose, IsOfGame playsBetweenRounds) {
  Choosers().push_back(std::move(choose));
  if (playsBetweenRounds) BetweenRounds().push_back(std::move(playsBetweenRounds));
}

bool BotMoves::PlaysBetweenRounds(const Game& game) {
  return std::ranges::any_of(BetweenRounds(), [&](const IsOfGame& isOf) { return isOf(game); });
}

std::optional<BotMove> BotMoves::Choose(const Game& game, bool isRight) {
  for (const AnyChooser& choose : Choosers()) {
    // An empty inner move ends the search too: the game was recognised but is not ready, so
    // nothing is thrown.
    if (auto move = choose(game, isRight)) return *move;
  }
  throw std::logic_error(Format("game {0} has no moves", game.GameID()));
}

}  // namespace Games
