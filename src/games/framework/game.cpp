/*
 * Loads the chosen game, runs its stages as one coroutine, scores its answers and reports the
 * result. `Play` puts the game into the in-game screen and starts `PlayEnumerator`, which sets up
 * the level and then plays round after round until `rounds` has no next one. Answers change the
 * score, the combo, the clocks and `rounds`, and `PlayRound` looks once a frame whether the round
 * has ended. The table checks make games outside a scene and read their rows through the same
 * `ReadRoundConfig` as a play.
 */
#include "games/framework/game.h"

#include <algorithm>

#include "core/assets/bundle_manager.h"
#include "core/media/audio_manager.h"
#include "core/screens/node_manager.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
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

constexpr float kWarningSeconds = 3;
constexpr std::array kStreakSounds = {"Sound011", "Sound012", "Sound013", "Sound014", "Sound015"};
constexpr const char* kWrongSound = "Sound021";

GameManager& Manager() { return *GameManager::Instance(); }

// The first match wins. The result refers into `table`, so a row of a temporary table must be used
// up within the same expression.
const Json& RowWith(const Json& table, const char* key, int value) {
  for (const Json& row : table) {
    if (FindInt(row, key) == value) return row;
  }
  throw std::out_of_range(Format("no row has {0} {1}", key, value));
}

/// A game of the class, in no scene, for reading its tables.
std::unique_ptr<Object> MakeForChecks(int gameID) {
  const TypeInfo* type = TypeInfo::Find(Format("Game{0}", gameID));
  if (!type) throw std::logic_error(Format("game {0} has no class", gameID));
  return type->Create();
}

/// One of the root's `ScriptableObjectOwner` assets: the one at `index`, or a random one.
Ref<Component> ChooseDataAsset(const SceneObject& root, std::optional<int> index) {
  const auto owner = root.GetComponent<Zorl::UnityCoreModule::ScriptableObjectOwner>();
  if (!owner || owner->assets.empty()) return nullptr;
  const int count = static_cast<int>(owner->assets.size());
  // The clamp holds an index to the list: with 3 assets, 5 gives the last and -1 the first.
  return owner->assets[std::clamp(index ? *index : Random::Shared().Range(0, count), 0, count - 1)];
}

/// Sets the clocks for the level or for the round, whichever the game is timed by.
void WindClocks(GameClocks& clocks, const Game& game) {
  const GameTimeType timing = game.GetConfig().gameTimeType;
  const bool isByRound = IsTimedByRound(timing);
  const LevelConfig& level = game.GetLevelConfig();
  const float bonus = isByRound ? game.GetRoundConfig().bonusScore : level.bonusScore;
  // A bonus that the top setting hides is passed as nothing, which is not the same as a bonus of
  // 0.
  clocks.Wind(isByRound ? game.GetRoundConfig().roundTime : level.levelTime, CountsDown(timing),
              isByRound ? game.GetRoundConfig().bonusTime : level.bonusTime,
              game.GetTopSetting().showBonus ? std::optional(bonus) : std::nullopt);
}

}  // namespace

// Loading

void Game::Play() {
  HOTFIX_STATIC();
  const int id = Manager().gameID;
  // Checked before anything is closed or destroyed, so an unknown id leaves the running game as it
  // was.
  if (!Catalogue::GetGameConfig(id)) throw std::out_of_range(Format("there is no game {0}", id));
  NodeManager::CloseNode("TeachingNode", true);
  if (Current()) Current()->Host()->Destroy();
  ++Manager().plays;
  GameClocks::Reset();
  // Stored in the manager before the game is loaded, because `GetGameNode` reads it from there.
  const Ref<GameNode> node = Manager().gameNode = NodeManager::OpenNode<GameNode>();

  const Ref<BundleManager> bundles = BundleManager::Instance();
  const Ref<SceneObject> root =
      bundles->GetGameObjectByUI(Format("{0}/Prefab/Game{1}", Catalogue::GetFolder(id), id), node->gameContainer);
  root->FillParent();
  // Published before the routine starts, so that `Current` finds this game from its first stage
  // on.
  const Ref<Game> game = Service<Ref<Game>>() = root->GetComponent<Game>();
  game->spriteAssetBundle = bundles->GetBundle(Catalogue::GetFolder(id) + "/Sprite/DefaultLoad");
  game->StartRoutine(game->PlayEnumerator());
}

void Game::OnDestroy() {
  // Stopped ahead of the early return, so that they end even when no manager is left.
  for (const Zorl::UnityCoreModule::Guid guid : runnerRoutines) Zorl::UnityCoreModule::CoroutineRunner::Stop(guid);
  if (const auto* manager = ExistingService<Ref<GameManager>>(); !manager || !*manager) return;
  GameClocks::Run(false);
  GameClocks::StartBonus(false);
  if (!BgmName().empty()) AudioManager::Instance()->StopMusic(BgmName());
}

// A class named "Game8" gives 8, and a name whose rest is no number gives -1.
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

// The streak must count the answer already, so callers tell `rounds` first. A streak of 3 plays
// "Sound013", and one of 9 stays on "Sound015".
void Game::PlayVerdictSound(bool isRight) const {
  if (!isRight) return PlaySound(kWrongSound);
  // The first right answer of a run has the lowest.
  PlaySound(kStreakSounds[std::clamp<int>(rounds.Streak().Current() - 1, 0, kStreakSounds.size() - 1)]);
}

RoutineHost::Started Game::StartOnRunner(Routine routine) {
  Zorl::UnityCoreModule::Guid guid;
  const RoutineHost::Started started = Zorl::UnityCoreModule::CoroutineRunner::Start(std::move(routine), guid);
  runnerRoutines.push_back(guid);
  return started;
}

GameTables::Rounds GameTables::ReadRounds(const Game& game, const LevelConfig& level, const Json& table,
                                          GameTimeType timing) {
  Rounds rounds;
  // The level's ids lead and the table follows, so the result keeps their order and repeats: ids
  // 3, 1, 3 give three configs, the first and last read from the same row. An id without a row
  // adds nothing and does not throw here.
  for (const int id : level.roundsIDs) {
    for (const Json& row : table) {
      if (FindInt(row, "RoundId") != id) continue;
      rounds.push_back(game.ReadRoundConfig(row));
      if (rounds.back()->timing != timing) throw std::logic_error("the game's round class is of another timing");
    }
  }
  return rounds;
}

void Game::SetUpLevel() {
  const GameTimeType timing = GetConfig().gameTimeType;
  levelConfig.emplace(RowWith(Catalogue::GetTable(GameID(), "LevelConfig"), "Level", Manager().levelID), timing);
  topSettingConfig.emplace(RowWith(Catalogue::GetTable(GameID(), "TopSetting"), "GameType", Manager().gameMode));
  roundConfigs = GameTables::ReadRounds(*this, *levelConfig, Catalogue::GetTable(GameID(), "RoundConfig"), timing);
  // Needs the rows just read, for their count. Repeating the last row is granted only to a level
  // that counts down, since its time-out can end the level.
  rounds = RoundSequence(roundConfigs.size(), levelConfig->incorrectTimeMaxValue,
                         levelConfig->allowRepeatLastRoundConfig && timing == GameTimeType::LevelNegative);
  // Off until `PlayRound` turns it on, so the combo does not run out while the level is being
  // entered.
  ComboManager::Instance()->timing = false;
  ComboManager::Instance()->Init(Catalogue::GetTable(GameID(), "ComboConfig"));
  GetGameNode()->BeginLevel(*this);

  // Only tells `rounds` that the time is up; the round itself closes when `PlayRound` next asks
  // for its end.
  Manager().mainTimer->Completed.Add(this, [this](auto) { rounds.TimeOut(); });
  // The last seconds of a level's clock tick.
  Manager().mainTimer->SecondChanged.Add(this, [this, timing](auto, auto, float second, float) {
    // The lower bound keeps the clock silent at 0, when the time is already up.
    if (IsGaming() && timing == GameTimeType::LevelNegative && second > 0 && second <= kWarningSeconds)
      PlaySound("Sound002");
  });
  Manager().bonusTimer->ProgressChanged.Add(this,
                                            [this](auto, auto, float progress, float) { clocks.ShowBonus(progress); });
  Manager().bonusTimer->Completed.Add(this, [](auto) { GetGameNode()->gameTop->ShowBonus(false); });
}

void GameTables::CheckRoundRow(int gameID, const Json& row) {
  const std::unique_ptr<Object> made = MakeForChecks(gameID);
  // The config is dropped at once, for only a refusal matters here. A class that is no `Game`
  // fails in the cast with `std::bad_cast`.
  dynamic_cast<const Game&>(*made).ReadRoundConfig(row);
}

void GameTables::CheckAll() {
  for (const GameConfig& config : Catalogue::AllConfigs()) {
    const int id = config.gameID;
    const std::unique_ptr<Object> made = MakeForChecks(id);
    const Game& game = dynamic_cast<const Game&>(*made);
    const Json rounds = Catalogue::GetTable(id, "RoundConfig");
    // Every row, for one that no level plays yet is there to be played.
    for (const Json& row : rounds) game.ReadRoundConfig(row);
    for (const Json& row : Catalogue::GetTable(id, "LevelConfig")) {
      const LevelConfig level(row, config.gameTimeType);
      // `ReadRounds` passes over an id that it cannot find, so a missing row shows only in the
      // count.
      if (ReadRounds(game, level, rounds, config.gameTimeType).size() != level.roundsIDs.size())
        throw std::logic_error(Format("level {0} of game {1} lacks a round", level.levelID, id));
      if (level.topScore < level.parScore)
        throw std::logic_error(Format("level {0} of game {1} can give less than its par", level.levelID, id));
    }
    // Built and dropped for the sake of what the constructor refuses. The braces are needed: with
    // parentheses this would declare a variable named `row`.
    for (const Json& row : Catalogue::GetTable(id, "TopSetting")) TopSettingConfig{row};
    ComboManager::ReadTable(Catalogue::GetTable(id, "ComboConfig"));
    game.CheckTables();
  }
}

// The play sequence

Routine Game::PlayEnumerator() {
  HOTFIX_ROUTINE();
  scriptableObject = ChooseDataAsset(*Host(), ScriptableObjectIndex());
  // A press on the game's own board while a round runs: a play that the child never touched is no practice.
  Service<Input>().pointerDown.Add(this, [this](const PointerEvent& press) {
    const Ref<SceneObject> target = Input::PressTargetAt(press.position);
    if (IsGaming() && target && target->IsInside(Host())) rounds.Touch();
  });
  co_await EarlyInit();
  co_await EndOfFrame();
  if (!BgmName().empty()) AudioManager::Instance()->PlayMusic(BgmName());
  if (GetConfig().languageSwitchable > 1 && !Manager().isReplay)
    co_await GetGameNode()->choiceGameModel->ChooseLanguageType();
  // `EarlyInit` has run without the level and the top setting, whose getters throw until this call
  // has filled them.
  SetUpLevel();
  co_await EndOfFrame();
  co_await Init();

  // The first round is entered through the level's own entry, so it stands outside the loop. A
  // level without rows skips both.
  if (!roundConfigs.empty()) {
    co_await EnterLevel();
    co_await PlayRound();
  }
  // Asked anew after each round, because `PlayRound` may have ended the level early.
  while (rounds.HasNext()) {
    co_await RoundExit();
    co_await EnterNextRound();
    co_await PlayRound();
  }
  co_await LevelExit();
  // Comes after the exit stage, so that a score still changed there is reported too.
  OnReportResult();
}

// With `After321` the entry waits for the countdown; otherwise the two run side by side and the
// longer one decides. A countdown of 3 seconds and an entry of 1 take 4 seconds in the first case
// and 3 in the second.
Routine Game::EnterLevel() {
  WindClocks(clocks, *this);
  Routine countdown;
  if (GetConfig().show321) {
    countdown = StartRoutine(GetGameNode()->game321->Play321());
    if (GetConfig().gameLevelStartShow321Mode == GameLevelStartShow321Mode::After321) co_await countdown;
  }
  co_await LevelEnter();
  if (countdown.IsRunning()) co_await countdown;
}

Routine Game::EnterNextRound() {
  // Must come first: the index shown and the round row that winds the clocks are both those of the
  // new round.
  rounds.Advance();
  GetGameNode()->gameTop->SetRoundIndexText(rounds.Index(), rounds.Count());
  // A level's clock is wound once, in `EnterLevel`, and carries what is left into the next round.
  if (IsTimedByRound(GetConfig().gameTimeType)) WindClocks(clocks, *this);
  Manager().roundTimer->SetTime(0);
  co_await RoundEnter();
}

Routine Game::PlayRound() {
  const GameTimeType timing = GetConfig().gameTimeType;
  // Opens the round for answers; before this `IsGaming` is false and they are dropped.
  rounds.Start();
  ComboManager::Instance()->timing = true;
  GameClocks::Run(true);
  // When the level is timed, only its first round starts the bonus clock; when rounds are timed,
  // each does.
  GameClocks::StartBonus(rounds.Index() == 0 || IsTimedByRound(timing));
  GetGameNode()->gameTop->AllowSkip(true);

  std::optional<RoundEnd> end;
  while (!end) {
    // The wait comes before the question, so a round lasts at least one frame even if its end
    // condition already holds.
    co_await NextFrame();
    end = rounds.FindEnd(IsRoundOver());
  }
  // Taken from the clock and not from `end`, since a last answer and the time-out can fall in the
  // same frame. Noted before `EndRound` closes the round.
  const bool isLevelTimeOver = rounds.IsTimeOver() && timing == GameTimeType::LevelNegative;
  EndRound(*end);
  // Asked again, because a game may count a time-out as a wrong answer.
  if (rounds.IsIncorrectTimeUp() || isLevelTimeOver) rounds.EndLevel();
  // The time-up overlay belongs to a level's countdown; a round that runs out of its own time goes
  // on without it.
  if (!isLevelTimeOver) co_return;
  ShowTimeBegin();
  co_await GetGameNode()->gameTimeUp->Play();
}

void Game::EndRound(RoundEnd end) {
  switch (end) {
    case RoundEnd::Mistakes:
      // Below the error limit this end calls the same hook as an answered round, but `end` stays
      // `Mistakes`, so no bonus is paid further down.
      if (!rounds.IsIncorrectTimeUp()) {
        PreRoundOver();
        break;
      }
      GameClocks::EmptyBonus();
      OnIncorrectCountUp();
      break;
    case RoundEnd::Skipped: break;
    case RoundEnd::Clock: OnTimeOver(); break;
    case RoundEnd::Answered: PreRoundOver(); break;
  }
  const Ref<GameNode> node = GetGameNode();
  node->gameTop->AllowSkip(false);
  // Follows the hooks, because an answer that they count is dropped once the round is closed.
  rounds.Finish(end, GameClocks::RoundSeconds());
  ComboManager::Instance()->timing = false;
  GameClocks::Run(false);
  // The bonus clock is stopped whatever the end, as the call stands in the initialiser; only an
  // answered round is paid what it returns.
  if (const std::optional<float> bonus = clocks.StopBonus(); bonus && end == RoundEnd::Answered)
    node->SetCurrentScore(node->CurrentScore() + *bonus);
  if (GetConfig().comboRefresh) ComboManager::Instance()->Clear();
}

// Holds the clocks but does not close the round, so answers given meanwhile still count.
void Game::Pause() {
  HOTFIX();
  clocks.Pause();
}

void Game::Unpause() {
  HOTFIX();
  clocks.Unpause();
}

// Answers

void Game::Correct(int times) {
  HOTFIX(times);
  if (!IsGaming()) return;
  const Ref<ComboManager> combo = ComboManager::Instance();
  float score = GetGameNode()->CurrentScore();
  // Each answer raises the combo before it is scored, so one call can cross a threshold. At 10
  // points, a combo of 1 and a multiplier that goes from 1 to 2 at a count of 3, three answers
  // give 10 + 20 + 20 = 50.
  for (int answer = 0; answer < times; ++answer) {
    combo->SetComboTimes(combo->ComboTimes() + 1);
    score += std::max(GetRoundConfig().correctScore, 0.f) * combo->ScoreMultiplier();
  }
  GetGameNode()->SetCurrentScore(score);
  rounds.Right(times);
  if (soundsVerdicts) PlayVerdictSound(true);
}

void Game::Incorrect(int times) {
  HOTFIX(times);
  if (!IsGaming()) return;
  const Ref<GameNode> node = GetGameNode();
  const RoundConfig& round = GetRoundConfig();
  rounds.Wrong(times);
  if (soundsVerdicts) PlayVerdictSound(false);
  node->gameTop->HeartDecrement(times);
  ComboManager::Instance()->Clear();
  // A negative penalty counts as 0, and the score stops at 0: 5 points less two mistakes of 4
  // leave 0, not -3.
  node->SetCurrentScore(std::max(node->CurrentScore() - std::max(round.incorrectScore, 0.f) * times, 0.f));

  // Grows with the count: two mistakes at 3 seconds each make a penalty of 6. It can use up the
  // clock and so end the round.
  GameClocks::Penalise(round.punishTime * times);
  // A round with a mistake pays no time bonus.
  if (clocks.IsBonusRunning()) GameClocks::EmptyBonus();
}

void Game::GradeAnswer(float share, bool isRight) {
  HOTFIX(share, isRight);
  if (!IsGaming()) return;
  const Ref<ComboManager> combo = ComboManager::Instance();
  combo->SetComboTimes(combo->ComboTimes() + 1);
  const Ref<GameNode> node = GetGameNode();
  // Paid for a wrong answer too. A score of 10, a share of 0.8 and a multiplier of 2 add 16; a
  // negative share adds nothing, and one above 1 is not cut.
  node->SetCurrentScore(node->CurrentScore() +
                        std::max(GetRoundConfig().correctScore * share, 0.f) * combo->ScoreMultiplier());
  if (isRight) {
    rounds.Right();
  } else {
    rounds.Wrong();
    if (clocks.IsBonusRunning()) GameClocks::EmptyBonus();
  }
  if (soundsVerdicts) PlayVerdictSound(isRight);
}

void Game::OnReportResult() {
  HOTFIX();
  MedalTasks medals;
  OnPopulateMedalData(medals);
  medals.CountShared(GetGameNode()->CurrentScore(), rounds);
  // Points round down and the time below rounds up: 99.9 points are sent as 99, and 30.2 seconds
  // as 31. The medals above are given the unrounded score.
  Manager().score = FloorToInt(GetGameNode()->CurrentScore());

  protocol::RequestGameSettle_C2S request;
  request.mutable_rounds()->Add(rounds.Played().begin(), rounds.Played().end());
  request.set_score(Manager().score);
  request.set_gameid(GameID());
  request.set_gamedifficulty(levelConfig->levelID);
  request.set_gametime(CeilToInt(GameClocks::LevelSeconds()));
  request.set_gametype(Manager().gameMode);
  // The server counts no practice, nor anything else of the play, for a play that was skipped or never answered.
  request.set_isskipped(!MedalTasks::IsPractice(rounds));
  std::vector<Json> roundRows;
  for (const auto& round : roundConfigs) roundRows.push_back(round->Row());
  // Handed the request once the rounds, score and time are in it. The tasks are copied into the
  // request only afterwards, so that it carries them as this call leaves them.
  medals.HoldTo(request, PlayRules::Grade::Of(GetConfig().Row(), levelConfig->Row(), roundRows));
  request.mutable_gamecheck()->Add(medals.Tasks().begin(), medals.Tasks().end());
  if (const auto data = Manager().isFirstTaskGame ? OnPopulateFirstTaskGameString() : std::nullopt)
    request.set_firsttaskgamedata(*data);
  Manager().Settle(request);
}

}  // namespace Games
