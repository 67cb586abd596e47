/*
 * Keeps the chosen game, mode and grade and turns server replies into screens. The usual path is
 * OpenGame, OnGameDetail, then RequestPlay from the detail screen, OnStartGame, and after the play
 * Settle and OnGameSettle. State set with a request, such as the close action, the lesson flag and
 * settlingPlay, waits in fields until the reply comes. The order of games is kept in Prefs as JSON
 * under a key for each user, and a play outside task mode moves its game to the front.
 */
#include "games/framework/game_manager.h"

#include <algorithm>

#include "core/assets/common_config_manager.h"
#include "core/constants/config_constant_utils.h"
#include "core/hooks/game_hooks.h"
#include "core/hooks/membership_hooks.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/scene/scene.h"
#include "games/framework/game.h"
#include "games/framework/game_detail_node.h"
#include "games/framework/game_node.h"
#include "games/framework/game_settle_node.h"
#include "games/framework/teaching_node.h"
#include "net/message_processor.h"
#include "util/json_utils.h"

using namespace protocol;
using Games::Game;

REFLECT(GameManager, HotFixBaseInheritMono, gameID, levelID, RequestPlay, TeachLocally)

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(GameModal, planType, gameId, gameTypeAbility)

namespace {

constexpr const char* kLanguageKey = "GameLanguageType";

std::string OrderKey() { return "GameOrder" + UserInfoModel::Instance()->UserId(); }

LanguageType ToLanguage(int number) {
  return number == static_cast<int>(LanguageType::English) ? LanguageType::English : LanguageType::ChineseSimplified;
}

}  // namespace

bool IsFrontEndCare(GameMedalRule gameMedalRule) {
  using enum GameMedalRule;
  if (gameMedalRule < Rule1001 || gameMedalRule > Rule1026) throw std::out_of_range("gameMedalRule");
  // 1003 and 1008 give true, 1004 to 1007 false, and 1000 or 1027 has thrown already.
  return gameMedalRule < Rule1004 || gameMedalRule > Rule1007;
}

Ref<GameManager> GameManager::Instance() { return SceneSingleton<GameManager>(); }

void GameManager::OnCreate() {
  for (Ref<Timer>* timer : {&mainTimer, &bonusTimer, &levelTimer, &roundTimer}) *timer = Host()->AddComponent<Timer>();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_GAME_DETAIL_S2C, &GameManager::OnGameDetail);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_START_GAME_S2C, &GameManager::OnStartGame);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_GAME_SETTLE_S2C, &GameManager::OnGameSettle);
}

void GameManager::Choose(int gameId, GameMode mode) {
  gameID = gameId;
  gameMode = mode;
  // Kept in step with gameID, since requests and the stored order use both. The grade is not set
  // here: it comes with the detail reply.
  gameTypeAbility = Games::Catalogue::GetDimension(gameId);
}

void GameManager::OpenGame(int gameId, GameMode mode, const Ref<SceneObject>& tile, Callback<> closeAction) {
  HOTFIX(gameId, mode, tile, closeAction);
  Choose(gameId, mode);
  RequestGameDetail(kAnyLevel, tile, std::move(closeAction));
}

void GameManager::ChooseForTest(int gameId, int level, GameMode mode) {
  HOTFIX(gameId, level, mode);
  Choose(gameId, mode);
  levelID = level;
  medalRulesFrontEndCared.clear();
}

void GameManager::RequestGameDetail(int level, const Ref<SceneObject>& tile, Callback<> closeAction) {
  HOTFIX(level, tile, closeAction);
  RequestGameDetail_C2S request;
  request.set_gameid(gameID);
  request.set_entrancetype(gameMode);
  request.set_ability(gameTypeAbility);
  if (level != kAnyLevel) request.set_gamelevel(level);
  gameTf = tile;
  gameDetailCloseAction = std::move(closeAction);
  MessageProcessor::SendHttpMessage(request);
}

void GameManager::RequestPlay(bool teachesIfDue) {
  HOTFIX(teachesIfDue);
  if (!IsTaskMode()) SetGameOrder();
  isLessonDue = teachesIfDue;
  RequestStartGame_C2S request;
  request.set_gameid(gameID);
  request.set_gamemode(gameMode);
  request.set_gamelevel(levelID);
  MessageProcessor::SendHttpMessage(request);
}

void GameManager::OnGameDetail(const Msg_S2C& msg) {
  HOTFIX(msg);
  NodeManager::CloseNode<Games::GameSettleNode>(true);
  NodeManager::CloseNode<GameNode>(false);
  NodeManager::CloseNode(MembershipHooks::kSplashPayGuideNode, false);
  GameDetailNode::OpenGameDetailNode(msg.requestgamedetail(), std::exchange(gameDetailCloseAction, {}));
}

void GameManager::OnStartGame(const Msg_S2C& msg) {
  HOTFIX(msg);
  isFirstTaskGame = msg.requeststartgame().isfirsttaskgame();
  CollectMedalRules();
  // A lesson opens only if the reply calls for it and RequestPlay allowed it; RequestPlay(false)
  // leads to the game in both cases.
  msg.requeststartgame().isgameteach() && isLessonDue ? TeachLocally() : Game::Play();
}

void GameManager::Settle(const RequestGameSettle_C2S& request) {
  // A copy is kept so that SettleAgain can send the same result, and the play's number tells later
  // whether it is still the current one.
  settlement = request;
  settlingPlay = plays;
  MessageProcessor::SendHttpMessage(settlement);
}

void GameManager::SettleAgain() {
  HOTFIX();
  // An empty settlingPlay also differs from `plays`, so nothing is sent again once OnGameSettle
  // has taken the reply.
  if (!Games::Game::Current() || settlingPlay != plays) return;
  MessageProcessor::SendHttpMessage(settlement);
}

void GameManager::OnGameSettle(const Msg_S2C& msg) {
  HOTFIX(msg);
  GameHooks::Current().settled.Invoke();
  // A result that comes once the player has played again, or has left the game, is not shown over what they do now.
  if (std::exchange(settlingPlay, std::nullopt) != plays || !Game::Current()) return;
  Games::GameSettleNode::OpenGameSettleNode(msg.requestgamesettle());
}

void GameManager::TeachLocally() {
  HOTFIX();
  NodeManager::CloseNode<GameNode>(false);
  NodeManager::OpenNode<Games::TeachingNode>()->TeachingLocally();
}

void GameManager::CollectMedalRules() {
  medalRulesFrontEndCared.clear();
  for (const Json& row : CommonConfigManager::GetCacheData(ConfigConstantUtils::TrainMedal)) {
    if (TryGetInt(row, "GameId") != gameID || TryGetInt(row, "Grade") != levelID) continue;
    const auto rule = static_cast<GameMedalRule>(TryGetInt(row, "AchievementTagsTypeId"));
    // A matching row with a number outside 1001 to 1026 makes IsFrontEndCare throw. If two rows
    // share a rule, emplace keeps the first.
    if (IsFrontEndCare(rule)) medalRulesFrontEndCared.emplace(rule, row);
  }
}

const Json* GameManager::TryGetMedalRuleFrontEndCared(GameMedalRule rule) const {
  const auto found = medalRulesFrontEndCared.find(rule);
  // Points into the map, so it holds only until the rules are next cleared.
  return found == medalRulesFrontEndCared.end() ? nullptr : &found->second;
}

LanguageType GameManager::GetLanguageType() { return ToLanguage(Prefs::GetInt(kLanguageKey)); }

void GameManager::SetLanguageType(LanguageType type) {
  Prefs::SetInt(kLanguageKey, static_cast<int>(ToLanguage(static_cast<int>(type))));
}

GameManager::Order GameManager::GameOrder() {
  Order order;
  try {
    // Two arrays in step: the ability at an index of typeOrder owns the list at that index of
    // gameModals. A missing key or a shorter gameModals throws, and the catch then gives up the
    // half-read order too.
    const auto stored = nlohmann::json::parse(Prefs::GetString(OrderKey()));
    for (size_t index = 0; index < stored.at("typeOrder").size(); ++index)
      stored.at("gameModals").at(index).get_to(order[stored["typeOrder"][index]]);
  } catch (const nlohmann::json::exception&) {
    return {};  // Nothing usable is stored, so the list builds the order afresh.
  }
  return order;
}

void GameManager::StoreGameOrder(const Order& order) {
  // Starts as JSON null and becomes an object with the first entry. An empty order is thus stored
  // as null, which GameOrder reads as nothing usable.
  nlohmann::json stored;
  for (const auto& [ability, games] : order) {
    stored["typeOrder"].push_back(ability);
    stored["gameModals"].push_back(games);
  }
  Prefs::SetString(OrderKey(), stored.dump());
}

GameManager::Order GameManager::InStoredOrder(Order games, const Order& stored) {
  for (auto& [ability, listed] : games) {
    const auto found = stored.find(ability);
    if (found == stored.end()) continue;
    // A game that `stored` lacks gets the length of the stored list, and so sorts last. With 13,
    // 11 stored and 11, 12, 13, 14 listed, the places are 1, 2, 0, 2 and the result is 13, 11, 12,
    // 14.
    const auto place = [&](const GameModal& game) {
      const auto at = std::ranges::find(found->second, game.gameId, &GameModal::gameId);
      return at - found->second.begin();
    };
    std::ranges::stable_sort(listed, {}, place);
  }
  return games;
}

void GameManager::SetGameOrder() {
  if (gameTf) gameTf->SetAsFirstSibling();
  Order order = GameOrder();
  if (!order.contains(gameTypeAbility)) return;
  std::vector<GameModal>& games = order[gameTypeAbility];
  const auto played = std::ranges::find(games, gameID, &GameModal::gameId);
  // Rotating keeps the others in order: playing 13 in 11, 12, 13 gives 13, 11, 12, where a swap
  // would give 13, 12, 11.
  if (played != games.end()) std::rotate(games.begin(), played, played + 1);
  StoreGameOrder(order);
}
