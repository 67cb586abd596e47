/*
 * Builds the game list in two steps, so that it shows before the server answers.
 * AbilityPromoteContent opens LoadingGamePanl, which makes a row for each ability and a tile for
 * each game from the local table in the user's order, and then asks the server for its list. The
 * reply is matched to rows by ability and to tiles by game id, and a tile reacts to taps only
 * after that. A failed request shows the retry object, which SendRequest hides again.
 */
#include "games/framework/game_list.h"

#include "core/assets/bundle_manager.h"
#include "core/tips/common_popup_node.h"
#include "core/user_info_model.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/framework/game.h"
#include "net/message_processor.h"

using namespace protocol;
using Games::Game;

REFLECT(GameItem, HotFixBaseInheritMono, gameIcon, plate, gameName, gradeText, PlayGame)
REFLECT(GameTypeViewItem, HotFixBaseInheritMono, gameTypeNameTxt, mark, gameItemPf, gameParent, ShowTypeIntroducePanl)
REFLECT(LoadingGamePanl, HotFixBaseInheritMono, typeViewItemPf, challengePnlParent, loading, Open)
REFLECT(AbilityPromoteContent, HotFixBaseInheritMono, loadingGamePanl, retry, SendRequest)

namespace {

constexpr int kPaleColour = 1, kFullColour = 3;

struct Introduction {
  int ability;
  CommonPopupType type;
  std::array<const char*, 3> textIds;
};

constexpr Introduction kIntroductions[] = {
    {READ_TYPE_VISION, CommonPopupType::VisualSearch, {"31004000220", "31004000230", "31004000240"}},
    {READ_TYPE_MEMORY, CommonPopupType::ReadingMemory, {"31004000250", "31004000260", "31004000270"}},
    {READ_TYPE_CONCENTRATION, CommonPopupType::ReadingAttention, {"31004000280", "31004000290", "31004000300"}},
    {READ_TYPE_UNDERSTAND, CommonPopupType::ReadingComprehension, {"31004000310", "31004000320", "31004000330"}},
};

/// The table's games, in the user's stored order, which is then stored: a game added since comes after theirs.
GameManager::Order InitAnalyse() {
  GameManager::Order order;
  for (const Json& cells : BundleManager::Instance()->GetCommonJsonData("GameOrderConfig")) {
    const Games::Config row(cells);
    const int planType = row.GetInt("PlanType"), ability = row.GetInt("GameTypeId");
    if (planType != UserInfoModel::Instance()->PlanType()) continue;
    // Appending creates the ability's entry, so an ability without games gets none, and an empty
    // order means that there are no games at all.
    for (const int gameId : row.GetIntArray("GameIds")) order[ability].push_back({planType, gameId, ability});
  }
  order = GameManager::InStoredOrder(std::move(order), GameManager::GameOrder());
  // Stored at once, because SetGameOrder moves a played game only within an ability that the
  // stored order has.
  GameManager::StoreGameOrder(order);
  return order;
}

}  // namespace

// Leaves `initialized` alone, so a tile that is filled again after the server's reply stays
// playable.
void GameItem::DefaultInit(int gameId) {
  HOTFIX(gameId);
  gameID = gameId;
  gameName->SetText(Games::Catalogue::GetGameName(gameId));
  gameIcon->SetSprite(Games::Catalogue::GetGameIcon(gameId));
  plate->SetColor(Games::Catalogue::GetDimensionColor(Games::Catalogue::GetDimension(gameId), kPaleColour));
}

void GameItem::Init(const GameNature& game) {
  HOTFIX(game);
  initialized = true;
  if (game.has_level()) gradeText->SetText(Games::Catalogue::GetGradeName(game.level()));
}

void GameItem::PlayGame() {
  HOTFIX();
  // Before the reply the tap does nothing. The tile's own object goes along so that SetGameOrder
  // can move it to the front.
  if (initialized) GameManager::Instance()->OpenGame(gameID, GAME_MODE_FREE, Host());
}

void GameTypeViewItem::DefaultInit(int abilityId, const std::vector<GameModal>& games) {
  HOTFIX(abilityId, games);
  abilityKey = abilityId;
  gameTypeNameTxt->SetText(Games::Catalogue::GetDimensionName(abilityId));
  mark->SetColor(Games::Catalogue::GetDimensionColor(abilityId, kFullColour));
  for (const GameModal& game : games) {
    // A reference into the map: a missing tile is made and kept, and an existing one is refilled,
    // so opening again adds no duplicates.
    Ref<GameItem>& tile = itemDic[game.gameId];
    if (!tile) tile = Instantiate(gameItemPf, gameParent);
    tile->DefaultInit(game.gameId);
  }
}

void GameTypeViewItem::ServerInit(const GameListGenre& genre) {
  HOTFIX(genre);
  for (const GameNature& game : genre.gamenature()) {
    // Checked first, because the brackets alone would add a null tile for a game that the local
    // table lacks.
    if (itemDic.contains(game.gameid())) itemDic[game.gameid()]->Init(game);
  }
}

void GameTypeViewItem::ShowTypeIntroducePanl() {
  HOTFIX();
  for (const auto& [ability, type, ids] : kIntroductions) {
    // An ability without an entry in kIntroductions opens nothing.
    if (ability == abilityKey) CommonPopupNode::OpenCommonPopupNode(type, {Tr(ids[0]), Tr(ids[1]), Tr(ids[2])});
  }
}

bool LoadingGamePanl::Open() {
  HOTFIX_VALUE();
  const GameManager::Order order = InitAnalyse();
  loading->SetActive(order.empty());
  for (const auto& [ability, games] : order) {
    Ref<GameTypeViewItem>& row = gameTypeDic[ability];
    if (!row) row = Instantiate(typeViewItemPf, challengePnlParent);
    row->DefaultInit(ability, games);
  }
  return !order.empty();
}

void AbilityPromoteContent::OnCreate() {
  MessageEventPoolManager::AddMessageListener(this, REQUEST_GAME_LIST_S2C, &AbilityPromoteContent::RequestGameListS2C);
  MessageRoutes::ResultOf(REQUEST_GAME_LIST_C2S).failed.Add(this, [this] { retry->SetActive(true); });
}

void AbilityPromoteContent::OnStart() {
  HOTFIX();
  // Without rows the reply would have nothing to fill, so no request goes out.
  if (loadingGamePanl->Open()) SendRequest();
}

void AbilityPromoteContent::SendRequest() {
  HOTFIX();
  retry->SetActive(false);
  MessageProcessor::SendHttpMessage(REQUEST_GAME_LIST_C2S, true);
}

void AbilityPromoteContent::RequestGameListS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  const auto& rows = loadingGamePanl->gameTypeDic;
  for (const GameListGenre& genre : msg.requestgamelist().gamelistgenre()) {
    if (rows.contains(genre.ability())) rows.at(genre.ability())->ServerInit(genre);
  }
}
