#include "games/framework/game.h"

#include <algorithm>
#include <limits>

#include "core/assets/bundle_manager.h"
#include "core/media/audio_manager.h"
#include "core/screens/node_manager.h"
#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "games/framework/combo_manager.h"
#include "games/framework/game_choice.h"
#include "games/framework/game_node.h"
#include "games/framework/game_top.h"
#include "net/message_processor.h"
#include "util/json_utils.h"
#include "zorl/engine/assets_owner.h"

REFLECT(Games::Game, HotFixBaseInheritMono, Correct, Incorrect, GradeAnswer, Pause, Unpause, IsGaming, RoundIndex)

namespace Games {
namespace {

using Timer = GameManager::Timer;

constexpr float kEndless = std::numeric_limits<float>::infinity();
constexpr float kWarningSeconds = 3;
constexpr std::array kStreakSounds = {"Sound011", "Sound012", "Sound013", "Sound014", "Sound015"};
constexpr const char* kWrongSound = "Sound021";

GameManager& Manager() { return *GameManager::Instance(); }

void Wind(Timer& timer, float from, float to) {
  timer.timing = false;
  timer.SetFrom(from);
  timer.SetTo(to);
  timer.SetTime(from);
}

void ResetClocks() {
  for (const Ref<Timer>& timer : {Manager().mainTimer, Manager().levelTimer, Manager().roundTimer})
    Wind(*timer, 0, kEndless);
  Wind(*Manager().bonusTimer, 0, 0);
}

/// All but the bonus's.
void RunClocks(bool isOn) {
  Manager().mainTimer->timing = Manager().levelTimer->timing = Manager().roundTimer->timing = isOn;
}

void Advance(Timer& timer, float seconds) { timer.SetTime(MoveTowards(timer.Time(), timer.To(), seconds)); }

const Json& RowWith(const Json& table, const char* key, int value) {
  for (const Json& row : table) {
    if (FindInt(row, key) == value) return row;
  }
  throw std::out_of_range(Format("no row has {0} {1}", key, value));
}

}  // namespace

// Loading

void Game::Play() {
  HOTFIX_STATIC();
  const int id = Manager().gameID;
  if (!Catalogue::GetGameConfig(id)) throw std::out_of_range(Format("there is no game {0}", id));
  NodeManager::CloseNode("TeachingNode", true);
  if (Current()) Current()->Host()->Destroy();
  ResetClocks();
  const Ref<GameNode> node = Manager().gameNode = NodeManager::OpenNode<GameNode>();

  const Ref<BundleManager> bundles = BundleManager::Instance();
  const Ref<SceneObject> root =
      bundles->GetGameObjectByUI(Format("{0}/Prefab/Game{1}", Catalogue::GetFolder(id), id), node->gameContainer);
  root->FillParent();
  const Ref<Game> game = Service<Ref<Game>>() = root->GetComponent<Game>();
  game->spriteAssetBundle = bundles->GetBundle(Catalogue::GetFolder(id) + "/Sprite/DefaultLoad");
  game->StartRoutine(game->PlayEnumerator());
}

void Game::OnDestroy() {
  for (const Zorl::UnityCoreModule::Guid guid : runnerRoutines) Zorl::UnityCoreModule::CoroutineRunner::Stop(guid);
  if (const auto* manager = ExistingService<Ref<GameManager>>(); !manager || !*manager) return;
  RunClocks(false);
  Manager().bonusTimer->timing = false;
  if (!BgmName().empty()) AudioManager::Instance()->StopMusic(BgmName());
}

int Game::GameID() const { return TryParseInt(Replace(GetType().Name(), "Game", "")).value_or(-1); }

const GameConfig& Game::GetConfig() const {
  const GameConfig* config = Catalogue::GetGameConfig(GameID());
  if (!config) throw std::out_of_range(Format("there is no game {0}", GameID()));
  return *config;
}

Json Game::GetJsonData(const std::string& key) const {
  return BundleManager::Instance()->GetCommonJsonData(key, Catalogue::GetFolder(GameID()));
}

SpritePtr Game::GetSprite(const std::string& key) const {
  return spriteAssetBundle ? spriteAssetBundle->FindSprite(key) : nullptr;
}

void Game::PlaySound(const std::string& name, float pitch) const {
  AudioManager::Instance()->PlayTempSound(name, Catalogue::GetFolder(GameID()), false, pitch);
}

void Game::PlayVerdictSound(bool isRight) const {
  if (!isRight) return PlaySound(kWrongSound);
  // The first right answer of a run has the lowest.
  PlaySound(kStreakSounds[std::clamp<int>(streak.Current() - 1, 0, kStreakSounds.size() - 1)]);
}

RoutineHost::Started Game::StartOnRunner(Routine routine) {
  Zorl::UnityCoreModule::Guid guid;
  const RoutineHost::Started started = Zorl::UnityCoreModule::CoroutineRunner::Start(std::move(routine), guid);
  runnerRoutines.push_back(guid);
  return started;
}

void Game::ChooseDataAsset() {
  const auto owner = GetComponent<Zorl::UnityCoreModule::ScriptableObjectOwner>();
  if (!owner || owner->assets.empty()) return;
  const int count = static_cast<int>(owner->assets.size());
  const std::optional<int> index = ScriptableObjectIndex();
  scriptableObject = owner->assets[std::clamp(index ? *index : Random::Shared().Range(0, count), 0, count - 1)];
}

Game::RoundConfigs Game::ReadRounds(const LevelConfig& level, const Json& table, GameTimeType timing) const {
  RoundConfigs rounds;
  for (const int id : level.roundsIDs) {
    for (const Json& row : table) {
      if (FindInt(row, "RoundId") != id) continue;
      rounds.push_back(ReadRoundConfig(row));
      if (rounds.back()->timing != timing) throw std::logic_error("the game's round class is of another timing");
    }
  }
  return rounds;
}

void Game::SetUpLevel() {
  const GameTimeType timing = GetConfig().gameTimeType;
  levelConfig.emplace(RowWith(Catalogue::GetTable(GameID(), "LevelConfig"), "Level", Manager().levelID), timing);
  topSettingConfig.emplace(RowWith(Catalogue::GetTable(GameID(), "TopSetting"), "GameType", Manager().gameMode));
  roundConfigs = ReadRounds(*levelConfig, Catalogue::GetTable(GameID(), "RoundConfig"), timing);
  roundCount = static_cast<int>(levelConfig->roundsIDs.size());
  ComboManager::Instance()->timing = false;
  ComboManager::Instance()->Init(Catalogue::GetTable(GameID(), "ComboConfig"));
  GetGameNode()->BeginLevel(*this);

  Manager().mainTimer->Completed.Add(this, [this](auto) { timeOver = true; });
  Manager().mainTimer->SecondChanged.Add(this,
                                         [this](auto, auto, float second, float) { OnMainTimerSecondChanged(second); });
  Manager().bonusTimer->ProgressChanged.Add(this, [this](auto, auto, float progress, float) { ShowBonus(progress); });
  Manager().bonusTimer->Completed.Add(this, [](auto) { GetGameNode()->gameTop->ShowBonus(false); });
}

/// A game of the class, in no scene, for reading its tables.
std::unique_ptr<Object> Game::MakeForChecks(int gameID) {
  const TypeInfo* type = TypeInfo::Find(Format("Game{0}", gameID));
  if (!type) throw std::logic_error(Format("game {0} has no class", gameID));
  return type->Create();
}

void Game::CheckRoundRow(int gameID, const Json& row) {
  const std::unique_ptr<Object> made = MakeForChecks(gameID);
  dynamic_cast<const Game&>(*made).ReadRoundConfig(row);
}

void Game::CheckAllTables() {
  for (const GameConfig& config : Catalogue::AllConfigs()) {
    const int id = config.gameID;
    const std::unique_ptr<Object> made = MakeForChecks(id);
    const Game& game = dynamic_cast<const Game&>(*made);
    const Json rounds = Catalogue::GetTable(id, "RoundConfig");
    // Every row, for one that no level plays yet is there to be played.
    for (const Json& row : rounds) game.ReadRoundConfig(row);
    for (const Json& row : Catalogue::GetTable(id, "LevelConfig")) {
      const LevelConfig level(row, config.gameTimeType);
      if (game.ReadRounds(level, rounds, config.gameTimeType).size() != level.roundsIDs.size())
        throw std::logic_error(Format("level {0} of game {1} lacks a round", level.levelID, id));
    }
    for (const Json& row : Catalogue::GetTable(id, "TopSetting")) TopSettingConfig{row};
    ComboManager::ReadTable(Catalogue::GetTable(id, "ComboConfig"));
    game.CheckTables();
  }
}

// The play sequence

Routine Game::PlayEnumerator() {
  HOTFIX_ROUTINE();
  ChooseDataAsset();
  co_await EarlyInit();
  co_await EndOfFrame();
  if (!BgmName().empty()) AudioManager::Instance()->PlayMusic(BgmName());
  if (GetConfig().languageSwitchable > 1 && !Manager().isReplay)
    co_await GetGameNode()->choiceGameModel->ChooseLanguageType();
  SetUpLevel();
  co_await EndOfFrame();
  co_await Init();

  if (!roundConfigs.empty()) {
    co_await EnterLevel();
    co_await PlayRound();
  }
  while (HasNextRound()) {
    co_await RoundExit();
    co_await EnterNextRound();
    co_await PlayRound();
  }
  co_await LevelExit();
  OnReportResult();
}

bool Game::HasNextRound() const {
  if (isLevelOver || roundConfigs.empty()) return false;
  return configIndex + 1 < roundConfigs.size() ||
         (levelConfig->allowRepeatLastRoundConfig && GetConfig().gameTimeType == GameTimeType::LevelNegative);
}

Routine Game::EnterLevel() {
  WindClocks();
  Routine countdown;
  if (GetConfig().show321) {
    countdown = StartRoutine(GetGameNode()->game321->Play321());
    if (GetConfig().gameLevelStartShow321Mode == GameLevelStartShow321Mode::After321) co_await countdown;
  }
  co_await LevelEnter();
  if (countdown.IsRunning()) co_await countdown;
}

Routine Game::EnterNextRound() {
  if (configIndex + 1 < roundConfigs.size()) {
    ++configIndex;
  } else {
    ++roundCount;
  }
  GetGameNode()->gameTop->SetRoundIndexText(++roundIndex, roundCount);
  if (IsTimedByRound(GetConfig().gameTimeType)) WindClocks();
  Manager().roundTimer->SetTime(0);
  co_await RoundEnter();
}

/// Sets the main and bonus clocks for the level or for the round, whichever the game is timed by.
void Game::WindClocks() {
  const GameTimeType timing = GetConfig().gameTimeType;
  const bool isByRound = IsTimedByRound(timing);
  const float limit = isByRound ? GetRoundConfig().roundTime : levelConfig->levelTime;
  Wind(*Manager().mainTimer, limit, CountsDown(timing) ? 0 : kEndless);
  Wind(*Manager().bonusTimer, isByRound ? GetRoundConfig().bonusTime : levelConfig->bonusTime, 0);
  GetGameNode()->gameTop->ShowBonus(topSettingConfig->showBonus);
  ShowBonus(Manager().bonusTimer->Progress());
}

Routine Game::PlayRound() {
  const GameTimeType timing = GetConfig().gameTimeType;
  isGaming = ComboManager::Instance()->timing = true;
  timeOver = roundSkipped = false;
  roundMistakes = roundRights = 0;
  RunClocks(true);
  Manager().bonusTimer->timing = roundIndex == 0 || IsTimedByRound(timing);
  GetGameNode()->gameTop->AllowSkip(true);

  std::optional<RoundEnd> end;
  while (!end) {
    co_await NextFrame();
    end = FindRoundEnd();
  }
  const bool isLevelTimeOver = timeOver && timing == GameTimeType::LevelNegative;
  EndRound(*end);
  // Asked again, because a game may count a time-out as a wrong answer.
  isLevelOver = IsIncorrectTimeUp() || isLevelTimeOver;
  if (!isLevelTimeOver) co_return;
  ShowTimeBegin();
  co_await GetGameNode()->gameTimeUp->Play();
}

/// The hearts running out comes first, then a skip, the clock, and the game's own end of the round.
std::optional<Game::RoundEnd> Game::FindRoundEnd() const {
  if (IsIncorrectTimeUp()) return RoundEnd::Mistakes;
  if (roundSkipped) return RoundEnd::Skipped;
  if (timeOver) return RoundEnd::Clock;
  if (IsRoundOver()) return roundMistakes > 0 ? RoundEnd::Mistakes : RoundEnd::Answered;
  return {};
}

void Game::EndRound(RoundEnd end) {
  Timer& bonusTimer = *Manager().bonusTimer;
  switch (end) {
    case RoundEnd::Mistakes:
      if (!IsIncorrectTimeUp()) {
        PreRoundOver();
        break;
      }
      bonusTimer.SetTime(bonusTimer.To());
      OnIncorrectCountUp();
      break;
    case RoundEnd::Skipped: break;
    case RoundEnd::Clock: OnTimeOver(); break;
    case RoundEnd::Answered: PreRoundOver(); break;
  }
  lastRoundEnd = end;
  const Ref<GameNode> node = GetGameNode();
  node->gameTop->AllowSkip(false);
  levelSkipped |= std::exchange(roundSkipped, false);
  isGaming = ComboManager::Instance()->timing = false;
  RunClocks(false);
  if (std::exchange(bonusTimer.timing, false) && end == RoundEnd::Answered)
    node->SetCurrentScore(node->CurrentScore() + bonusScore);
  bonusScore = 0;
  if (end == RoundEnd::Answered && roundRights > 0) roundPace.Add(RoundSeconds());
  if (GetConfig().comboRefresh) ComboManager::Instance()->Clear();
}

void Game::ShowBonus(float progress) {
  if (!topSettingConfig->showBonus || roundConfigs.empty()) return;
  const float whole = IsTimedByRound(GetConfig().gameTimeType) ? GetRoundConfig().bonusScore : levelConfig->bonusScore;
  bonusScore = whole * (1 - Clamp01(progress));
  GetGameNode()->gameTop->SetBonus(FloorToInt(bonusScore), 1 - progress);
}

void Game::OnMainTimerSecondChanged(float second) const {
  if (isGaming && GetConfig().gameTimeType == GameTimeType::LevelNegative && second > 0 && second <= kWarningSeconds)
    PlaySound("Sound002");
}

void Game::Pause() {
  HOTFIX();
  RunClocks(false);
  shouldUnpauseBonusTimer = std::exchange(Manager().bonusTimer->timing, false);
}

void Game::Unpause() {
  HOTFIX();
  RunClocks(true);
  if (shouldUnpauseBonusTimer) Manager().bonusTimer->timing = true;
}

// Answers

void Game::Correct(int times) {
  HOTFIX(times);
  if (!isGaming) return;
  const Ref<ComboManager> combo = ComboManager::Instance();
  float score = GetGameNode()->CurrentScore();
  for (int answer = 0; answer < times; ++answer) {
    combo->SetComboTimes(combo->ComboTimes() + 1);
    score += std::max(GetRoundConfig().correctScore, 0.f) * combo->ScoreMultiplier();
  }
  GetGameNode()->SetCurrentScore(score);
  streak.Right(times);
  roundRights += times;
  if (soundsVerdicts) PlayVerdictSound(true);
}

void Game::Incorrect(int times) {
  HOTFIX(times);
  if (!isGaming) return;
  const Ref<GameNode> node = GetGameNode();
  const RoundConfig& round = GetRoundConfig();
  incorrectTime += times;
  roundMistakes += times;
  streak.Wrong();
  if (soundsVerdicts) PlayVerdictSound(false);
  node->gameTop->HeartDecrement(times);
  ComboManager::Instance()->Clear();
  node->SetCurrentScore(std::max(node->CurrentScore() - std::max(round.incorrectScore, 0.f) * times, 0.f));

  const float penalty = round.punishTime * times;
  const bool wasScrolling = std::exchange(Manager().shouldMainTimerTextScroll, true);
  Advance(*Manager().mainTimer, penalty);
  Manager().shouldMainTimerTextScroll = wasScrolling;
  // A round with a mistake pays no time bonus.
  Timer& bonusTimer = *Manager().bonusTimer;
  if (bonusTimer.timing || shouldUnpauseBonusTimer) bonusTimer.SetTime(bonusTimer.To());
}

void Game::GradeAnswer(float share, bool isRight) {
  HOTFIX(share, isRight);
  if (!isGaming) return;
  const Ref<ComboManager> combo = ComboManager::Instance();
  combo->SetComboTimes(combo->ComboTimes() + 1);
  const Ref<GameNode> node = GetGameNode();
  node->SetCurrentScore(node->CurrentScore() +
                        std::max(GetRoundConfig().correctScore * share, 0.f) * combo->ScoreMultiplier());
  if (isRight) {
    streak.Right();
    ++roundRights;
  } else {
    ++incorrectTime;
    ++roundMistakes;
    streak.Wrong();
    Timer& bonusTimer = *Manager().bonusTimer;
    if (bonusTimer.timing || shouldUnpauseBonusTimer) bonusTimer.SetTime(bonusTimer.To());
  }
  if (soundsVerdicts) PlayVerdictSound(isRight);
}

bool Game::IsIncorrectTimeUp() const {
  const int allowed = GetLevelConfig().incorrectTimeMaxValue;
  return allowed > 0 && incorrectTime > allowed;
}

void Game::CountSharedMedals(MedalTasks& medals) const {
  medals.AtLeast(GameMedalRule::Rule1002, GetGameNode()->CurrentScore());
  medals.AtLeast(GameMedalRule::Rule1003, static_cast<float>(streak.Best()));
  // Skipping every round is no play without a mistake.
  medals.Flag(GameMedalRule::Rule1013, IncorrectTime() == 0 && streak.Best() > 0);
  medals.Flag(GameMedalRule::Rule1018, roundPace.IsWithin(GameMedalRule::Rule1018));
}

void Game::OnReportResult() {
  HOTFIX();
  MedalTasks medals;
  OnPopulateMedalData(medals);
  CountSharedMedals(medals);
  Manager().score = FloorToInt(GetGameNode()->CurrentScore());

  protocol::RequestGameSettle_C2S request;
  request.set_score(Manager().score);
  request.set_gameid(GameID());
  request.set_gamedifficulty(levelConfig->levelID);
  request.set_gametime(CeilToInt(LevelSeconds()));
  request.set_gametype(Manager().gameMode);
  request.set_isskipped(levelSkipped);
  request.mutable_gamecheck()->Add(medals.Tasks().begin(), medals.Tasks().end());
  if (const auto data = Manager().isFirstTaskGame ? OnPopulateFirstTaskGameString() : std::nullopt)
    request.set_firsttaskgamedata(*data);
  MessageProcessor::SendHttpMessage(request);
}

}  // namespace Games
