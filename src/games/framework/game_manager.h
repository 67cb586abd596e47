#pragma once

#include <map>
#include <optional>

#include "core/assets/multilingual_manager.h"
#include "engine/io/json.h"
#include "net/protocol/protocol.h"
#include "util/hot_fix.h"
#include "zorl/engine/timer.h"

class GameNode;

/// What a medal asks for. The server counts 1004 to 1007, and each game three of the others.
enum class GameMedalRule {
  Rule1001 = 1001,
  Rule1002,
  Rule1003,
  Rule1004,
  Rule1005,
  Rule1006,
  Rule1007,
  Rule1008,
  Rule1009,
  Rule1010,
  Rule1011,
  Rule1012,
  Rule1013,
  Rule1014,
  Rule1015,
  Rule1016,
  Rule1017,
  Rule1018,
  Rule1019,
  Rule1020,
  Rule1021,
  Rule1022,
  Rule1023,
  Rule1024,
  Rule1025,
  Rule1026
};

/// Whether the game counts the rule itself. Throws on a number that is no rule.
bool IsFrontEndCare(GameMedalRule gameMedalRule);

/// A game's entry in the user's order of games.
struct GameModal {
  int planType = 0, gameId = 0, gameTypeAbility = 0;
};

/// Carries the chosen game from screen to screen, owns its clocks, and routes the replies that lead into and out of it.
class GameManager : public HotFixBaseInheritMono {
 public:
  using Timer = Zorl::UnityCoreModule::Timer;
  /// By ability; the game played last comes first.
  using Order = std::map<int, std::vector<GameModal>>;
  static constexpr int kAnyLevel = -1;

  static Ref<GameManager> Instance();

  /// Chooses a game and asks for its detail screen. `tile` moves to the front of its list if the game is then played.
  void OpenGame(int gameId, protocol::GameMode mode, const Ref<SceneObject>& tile = nullptr,
                Callback<> closeAction = {});
  /// The same for the game that is chosen already.
  void RequestGameDetail(int level = kAnyLevel, const Ref<SceneObject>& tile = nullptr, Callback<> closeAction = {});
  /// Asks to start the chosen game at `levelID`; the reply opens its lesson or the game. Every play begins so, since
  /// the server takes a result only in answer to a start: a play again, after a lesson seen or skipped, asks for none.
  void RequestPlay(bool teachesIfDue = true);
  /// Replaces the game by its lesson.
  void TeachLocally();
  /// For developers: chooses a game in free mode, or as the day's plan does, with no medals to count.
  /// `RequestPlay(false)` or `TeachLocally` starts it.
  void ChooseForTest(int gameId, int level, protocol::GameMode mode = protocol::GAME_MODE_FREE);

  bool IsTaskMode() const { return gameMode == protocol::GAME_MODE_TASK; }
  /// Sends the result of the play that has just ended.
  void Settle(const protocol::RequestGameSettle_C2S& request);
  /// Sends it again, while its play is still on the screen: the server could not keep it.
  void SettleAgain();

  /// The variant chosen for games that have several.
  static LanguageType GetLanguageType();
  static void SetLanguageType(LanguageType type);
  /// The signed-in user's.
  static Order GameOrder();
  static void StoreGameOrder(const Order& order);
  /// The games of `games`, each ability's in the order of `stored`, a user's order: one that `stored` lacks, as a game
  /// added since it was stored, comes after those it has, and one that `games` lacks goes.
  static Order InStoredOrder(Order games, const Order& stored);
  /// Reads the medal rules of the chosen game and grade, which a play then counts. At each start, because training
  /// again may be at another grade than the detail screen showed.
  void CollectMedalRules();
  /// The "TrainMedal" row of the medal with that rule; null unless this play counts one.
  const Json* TryGetMedalRuleFrontEndCared(GameMedalRule rule) const;

  /// The clock that the player sees, the bonus's, and the play time of the level and of the round.
  Ref<Timer> mainTimer, bonusTimer, levelTimer, roundTimer;
  Ref<GameNode> gameNode;

  protocol::GameMode gameMode = protocol::GAME_MODE_FREE;
  int gameID = 0, levelID = 1;
  protocol::GameTypeAbility gameTypeAbility = protocol::READ_NORMAL;
  /// Set while a penalty moves the main clock.
  bool shouldMainTimerTextScroll = false;
  bool isFirstTaskGame = false;
  /// The player has chosen a variant, and is not asked again.
  bool isReplay = false;
  /// The whole score last reported.
  int score = 0;
  /// The plays begun, and the one whose result is on its way.
  int plays = 0;
  std::optional<int> settlingPlay;

 private:
  /// The start on its way may open the lesson rather than the game.
  bool isLessonDue = true;
  void OnCreate() override;
  void OnGameDetail(const protocol::Msg_S2C& msg);
  void OnStartGame(const protocol::Msg_S2C& msg);
  void OnGameSettle(const protocol::Msg_S2C& msg);
  void Choose(int gameId, protocol::GameMode mode);
  void SetGameOrder();

  std::map<GameMedalRule, Json> medalRulesFrontEndCared;
  protocol::RequestGameSettle_C2S settlement;
  Ref<SceneObject> gameTf;
  Callback<> gameDetailCloseAction;

  REFLECTED(GameManager)
};
