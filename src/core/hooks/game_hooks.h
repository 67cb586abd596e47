#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/service.h"
#include "engine/base/signal.h"
#include "engine/render/sprite.h"
#include "net/protocol/protocol.h"

/// What the other features ask of the training games: the catalogue's names and pictures, and the ways into a game.
/// The games fill it in their `Install()`. What the tables lack comes back empty.
struct GameHooks {
  static GameHooks& Current() { return Service<GameHooks>(); }
  /// The game being played, its result and its detail screen, by their nodes' names.
  static constexpr const char *kGameNode = "GameNode", *kSettleNode = "GameSettleNode", *kDetailNode = "GameDetailNode";

  std::function<std::string(int gameId)> gameName;
  std::function<SpritePtr(int gameId)> gameIcon;
  std::function<std::string(int grade)> gradeName;
  /// The ability type that a game trains, and that type's name and introduction.
  std::function<int(int gameId)> dimension;
  std::function<std::string(int dimension)> dimensionName, dimensionIntroduce;
  /// The abilities that a game trains, by their ids, and an ability's name and icon.
  std::function<std::vector<int>(int gameId)> abilities;
  std::function<std::string(int ability)> abilityName;
  std::function<SpritePtr(int ability)> abilityIcon;

  /// Chooses a game and asks for its detail screen. `closeAction` runs when what it opened has closed.
  std::function<void(int gameId, protocol::GameMode mode, Callback<> closeAction)> openGame;
  /// Whether the game being played is a task of the day's plan.
  std::function<bool()> isTaskMode;
  /// A play was settled by the server, whether or not its result is shown: what counts plays has changed.
  Signal<> settled;
  /// For developers: plays a game at a level in free mode. False when there is no such game.
  std::function<bool(int gameId, int level)> playForTest;
};
