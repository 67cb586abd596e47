#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Games {

class Game;

/// One gesture of a scripted player, in the screen's units: a tap, a press held for a while, or a drag.
struct BotMove {
  enum class Kind { Tap, Hold, Drag };

  static BotMove Tap(Vec2 at) { return {Kind::Tap, at, at, 0}; }
  static BotMove Hold(Vec2 at, double seconds) { return {Kind::Hold, at, at, seconds}; }
  static BotMove Drag(Vec2 from, Vec2 to, double seconds) { return {Kind::Drag, from, to, seconds}; }
  /// On the middle of the object, moving or not; nothing without one.
  static std::optional<BotMove> TapOn(const Ref<SceneObject>& object);
  static std::optional<BotMove> DragBetween(const Ref<SceneObject>& from, const Ref<SceneObject>& to, double seconds);

  Kind kind;
  Vec2 from, to;
  /// How long the finger stays down.
  double seconds;
};

/// How a scripted player answers each game, right or wrong, for the tests, the driver and the bench. Each game
/// registers its own at the top level of a file in its folder, and this only finds the one for the running game:
///
///     const BotMoves::Of<Game8> kMoves([](const Game8& game, bool isRight) { return BotMove::TapOn(…); });
class BotMoves {
 public:
  /// The move that answers the running round; nothing while the game is not ready for an answer.
  template <class G>
  using Chooser = std::function<std::optional<BotMove>(const G& game, bool isRight)>;

  /// When the bot is asked: only while a round runs, or also between rounds, for a game that goes on meanwhile.
  enum class Between { Nothing, Rounds };

  template <class G>
  struct Of {
    explicit Of(Chooser<G> choose, Between between = Between::Nothing) {
      Register(
          [choose = std::move(choose)](const Game& game, bool isRight) -> std::optional<std::optional<BotMove>> {
            const G* mine = dynamic_cast<const G*>(&game);
            if (!mine) return std::nullopt;
            return choose(*mine, isRight);
          },
          between == Between::Rounds
              ? IsOfGame([](const Game& game) { return dynamic_cast<const G*>(&game) != nullptr; })
              : IsOfGame{});
    }
  };

  /// Throws for a game that registered no moves.
  static std::optional<BotMove> Choose(const Game& game, bool isRight);
  /// Whether the bot also moves while no round runs.
  static bool PlaysBetweenRounds(const Game& game);

 private:
  /// Nothing at all when the game is of another class.
  using AnyChooser = std::function<std::optional<std::optional<BotMove>>(const Game&, bool)>;
  using IsOfGame = std::function<bool(const Game&)>;
  static void Register(AnyChooser choose, IsOfGame playsBetweenRounds);
  static std::vector<AnyChooser>& Choosers();
  static std::vector<IsOfGame>& BetweenRounds();
};

}  // namespace Games
