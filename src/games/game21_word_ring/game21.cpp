/*
 * Runs a round as a loop of car laps: StartRound builds the ring, picks a first target away from
 * the car and sets it going, and Click or a marker's contact decides hit or miss. The free
 * functions work purely in ring angles and word indices, while the class turns them into carrier
 * rotations, boxes and tweens. CurTarget, isPositive, Targets and the one armed marker must change
 * together, since the marker to arm follows from the target and the direction. roundOver ends a
 * round, and RoundExit puts the car back for the next StartRound.
 */
#include "games/game21_word_ring/game21.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
#include "games/framework/draw_until.h"
#include "games/framework/game_node.h"
#include "widgets/animation/common_animation_new.h"

REFLECT(Games::Game21End, HotFixBaseInheritMono, box)
REFLECT(Games::Game21, Games::Game, Line, LineRoot, text, TextRoot, Center, EnterAnim, Car, CarAnim, ExitAnim,
        wrongAnim, Pre, stage, floor, mark, carBody)

namespace Games {
namespace {

/// The words stand on this circle, inside the road.
constexpr float kWordRadius = 282;
constexpr Vec2 kStageMargins{40, 60};
constexpr float kEnterWait = 1, kExitPause = 0.2f, kExitWait = 0.8f;
constexpr float kHitShrink = 0.12f, kHitAlpha = 0.7f, kHitSeconds = 0.2f;
constexpr Vec2 kShakeStrength{20, 0};
constexpr float kShakeSeconds = 0.5f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;
constexpr int kFewestPieces = 4, kMostPieces = 7;
constexpr float kPieceSeconds = 2;
constexpr Vec2 kPieceStart{0, -476};
/// The car waits for each round at the top of the ring, facing clockwise.
constexpr Vec3 kCarrierRest{0, 0, 90}, kCarClockwise{0, 0, -90}, kCarAnticlockwise{-180, 0, -90};

// std::fmod keeps the sign of its input, so a negative remainder is moved up by a lap: -90 becomes
// 270, and 450 becomes 90.
float Wrap360(float degrees) {
  const float wrapped = std::fmod(degrees, 360.f);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

// Both ends count as inside, unlike in SegmentAt, so a car on a boundary is held by both
// neighbours. With four words, 90 lies in word 0 and in word 1.
bool Holds(const Gamer21ItemModel& model, float ringAngle) {
  // 0 and 360 are one place: the start of the first segment and the end of the last.
  const float at = Wrap360(ringAngle);
  return (model.start <= at && at <= model.end) || (at == 0 && model.end == 360);
}

}  // namespace

std::vector<Gamer21ItemModel> LayOutRing(const std::vector<std::string>& words, int hp) {
  const int count = static_cast<int>(words.size());
  std::vector<Gamer21ItemModel> models;
  for (int k = 0; k < count; ++k) {
    // Multiplying before the integer division makes one segment's end the same number as the next
    // one's start, with no gap, and the last end exactly 360. Seven words give 51, 102, 154 and so
    // on.
    models.push_back({static_cast<float>(k * 360 / count), static_cast<float>((k + 1) * 360 / count), words[k], hp});
  }
  return models;
}

// The carrier turns anticlockwise and the ring counts clockwise, hence the subtraction. A turn of
// 0 gives 360 rather than 0, and the rest turn of 90 gives 270, the top.
float RingAngle(float z) { return 360 - Wrap360(z); }

std::optional<int> SegmentAt(const std::vector<Gamer21ItemModel>& models, float ringAngle) {
  // 360 folds to 0, which no segment holds because each start is excluded. A tap exactly there
  // gives no word, and Click takes that as a miss.
  const float at = std::fmod(ringAngle, 360.f);
  for (size_t k = 0; k < models.size(); ++k) {
    if (models[k].start < at && at <= models[k].end) return static_cast<int>(k);
  }
  return std::nullopt;
}

std::vector<int> FirstTargetChoices(const std::vector<Gamer21ItemModel>& models, float ringAngle) {
  std::vector<int> choices;
  for (size_t k = 0; k < models.size(); ++k) {
    if (!Holds(models[k], ringAngle)) choices.push_back(static_cast<int>(k));
  }
  if (!choices.empty()) return choices;
  // Two words and the car on a boundary: it is about to enter one of them, so the target is the other, a lap away.
  const float at = Wrap360(ringAngle);
  // The half-open test gives a boundary to the segment that begins there. With two words and the
  // car at 180, word 1 holds it and word 0 is left as the choice.
  for (size_t k = 0; k < models.size(); ++k) {
    if (!(models[k].start <= at && at < models[k].end)) choices.push_back(static_cast<int>(k));
  }
  return choices;
}

// Deals from a pool of hp copies of each word, leaving out the word just dealt at every step.
// `first` must be a word index below wordCount, as one copy of it is taken out of the pool
// unchecked.
std::vector<int> DrawTargets(int wordCount, int hp, int first, Random& random) {
  const size_t length = static_cast<size_t>(wordCount) * hp;
  const auto draw = [&] {
    std::vector<int> pool;
    for (int word = 0; word < wordCount; ++word) pool.insert(pool.end(), hp, word);
    pool.erase(std::ranges::find(pool, first));
    std::vector<int> targets{first};
    while (targets.size() < length) {
      std::vector<size_t> others;
      for (size_t n = 0; n < pool.size(); ++n) {
        if (pool[n] != targets.back()) others.push_back(n);
      }
      // Only copies of the last word are left, so this draw is stuck and comes out short, which
      // fails the length test below. Three words with two hits each, dealt 0, 1, 0, 1, 2, leave a
      // lone 2 that may not follow.
      if (others.empty()) break;
      const size_t taken = random.Pick(others);
      targets.push_back(pool[taken]);
      pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(taken));
    }
    return targets;
  };
  return DrawUntil(
      draw, [&](const std::vector<int>& targets) { return targets.size() == length; },
      "every word a target, never twice in a row");
}

// Marker k stands where word k starts, so going clockwise the far end is the next word's marker,
// wrapping from the last word to 0. Going anticlockwise it is the word's own marker.
int FarEndMarker(int word, int wordCount, bool isClockwise) { return isClockwise ? (word + 1) % wordCount : word; }

Game21RoundConfig::Game21RoundConfig(const Json& row)
    : RoundPositiveRoundConfig(row),
      MovingSpeedTime(GetFloat("MovingSpeedTime")),
      WordNum(GetInt("WordNum")),
      WordHP(GetInt("WordHP")) {
  // Drive divides 360 by this speed to get the seconds of a lap.
  Require(MovingSpeedTime > 0, "the car moves");
  // DrawTargets needs two words as well, to have something to follow each target with.
  Require(WordNum >= 2, "a ring of at least two words, so that the car never stands on every one");
  Require(WordHP >= 1, "every word is hit at least once");
}

// A marker

void Game21End::OnStart() {
  box->onContactBegin.Add(this, [this](const Ref<Collider2D>&) {
    // A contact with a marker whose box is off costs nothing.
    if (game && box->IsEnabled()) game->WrongAnim();
  });
}

// The game

float Game21::CarRingAngle() const { return RingAngle(CarAnim->Host()->Rotation()); }

std::vector<int> Game21::ArmedMarkers() const {
  std::vector<int> armed;
  for (size_t k = 0; k < game21Ends.size(); ++k) {
    if (game21Ends[k]->box->IsEnabled()) armed.push_back(static_cast<int>(k));
  }
  return armed;
}

std::vector<std::string> Game21::RowWords(int wordCount) const {
  std::vector<std::vector<std::string>> rows;
  for (const Json& cells : jsonData) {
    const Config row(cells);
    if (row.GetInt("WordNum") == wordCount) rows.push_back(row.GetStringArray("Data1"));
  }
  if (rows.empty()) throw std::logic_error(Format("game 21 has no row of {0} words", wordCount));
  std::vector<std::string> words = Random::Shared().Pick(rows);
  words.resize(wordCount);
  return words;
}

// Sorting puts equal words side by side, so that adjacent_find sees any duplicate. Each round's
// WordNum must then have at least one row, or RowWords would throw in the middle of a play.
void Game21::CheckTables() const {
  const Json data = GetJsonData("Game21DataConfig");
  std::set<int> counts;
  for (const Json& cells : data) {
    const Config row(cells);
    const int count = row.GetInt("WordNum");
    std::vector<std::string> words = row.GetStringArray("Data1");
    std::ranges::sort(words);
    if (count < 2 || std::ssize(words) != count || std::ranges::adjacent_find(words) != words.end() ||
        std::ranges::find(words, "") != words.end())
      throw std::logic_error(Format("a row of game 21 does not hold {0} distinct words", count));
    counts.insert(count);
  }
  for (const Json& cells : Catalogue::GetTable(GameID(), "RoundConfig")) {
    const Game21RoundConfig round(cells);
    if (!counts.contains(round.WordNum))
      throw std::logic_error(Format("game 21 has no row of {0} words for its rounds", round.WordNum));
  }
}

Routine Game21::Init() {
  HOTFIX_ROUTINE();
  jsonData = GetJsonData("Game21DataConfig");
  GetGameNode()->FitAbove(stage, floor, kStageMargins);
  ringRest = EnterAnim->Host()->LocalPosition();
  co_return;
}

void Game21::CreateStars() {
  LineRoot->DestroyChildren();
  TextRoot->DestroyChildren();
  game21Ends.clear();
  // An index kept from the last ring would otherwise arm a marker of the new one.
  pendingArm.reset();
  const int count = Round().WordNum;
  const std::vector<std::string> words = RowWords(count);
  // Steps of half a segment: even ones are boundaries, odd ones the middles where the labels
  // stand. With four words, step 1 is 45 degrees, the middle of word 0. Labels are made in word
  // order because Click finds them by child index. These angles aren't rounded, so with seven
  // words marker 1 stands near 51.4 while the segment ends at 51.
  for (int p = 0; p < 2 * count; ++p) {
    const float angle = p * 180.f / count;
    if (p % 2 == 0) {
      const Ref<Game21End> marker = Instantiate(Line, LineRoot);
      marker->game = this;
      marker->Host()->SetRotation(-angle);
      marker->Host()->SetActive(true);
      marker->box->SetEnabled(false);
      game21Ends.push_back(marker);
    } else {
      const Ref<Text> label = Instantiate(text, TextRoot);
      const float radians = -angle * std::numbers::pi_v<float> / 180;
      label->Host()->SetLocalPosition(kWordRadius * Vec2{std::cos(radians), std::sin(radians)});
      label->SetText(words[(p - 1) / 2]);
      label->Host()->SetActive(true);
    }
  }
  models = LayOutRing(words, Round().WordHP);
}

void Game21::CreateTarget() { Targets = DrawTargets(Round().WordNum, Round().WordHP, CurTarget, Random::Shared()); }

// Sets up one full lap from where the car stands, without starting it; PlayAll must follow.
// Clockwise lowers z. At 120 degrees a second the lap takes 3 seconds.
void Game21::Drive(bool isClockwise) {
  const float z = CarAnim->Host()->Rotation();
  CarAnim->angleAnimationList.at(0)->angleList = {{0, 0, z}, {0, 0, isClockwise ? z - 360 : z + 360}};
  CarAnim->angleAnimationList.at(0)->playTime = 360 / Round().MovingSpeedTime;
}

// Turning a marker off also cancels its wait in pendingArm, so Update can't switch it on later.
void Game21::Arm(int marker, bool isOn) {
  const Ref<BoxCollider2D> box = game21Ends.at(marker)->box;
  if (pendingArm == marker) pendingArm.reset();
  // A hit next to a boundary can leave the car on the new target's far end, driving away from it.
  if (isOn && box->Distance(carBody) == 0) {
    pendingArm = marker;
    return;
  }
  box->SetEnabled(isOn);
}

void Game21::Update() {
  if (pendingArm && pendingArm < std::ssize(game21Ends) && game21Ends[*pendingArm]->box->Distance(carBody) > 0) {
    game21Ends[*pendingArm]->box->SetEnabled(true);
    pendingArm.reset();
  }
}

// The order matters: the choices need the new models, and CreateTarget needs CurTarget as its
// first entry. That entry is then dropped from Targets, which holds only the words still to come.
Routine Game21::StartRound(bool armBeforeWait) {
  CreateStars();
  isPositive = true;
  Wrong = 2;
  roundOver = false;
  std::vector<int> choices = FirstTargetChoices(models, CarRingAngle());
  CurTarget = Random::Shared().Pick(choices);
  Drive(true);
  Center->SetText(models.at(CurTarget).word);
  CreateTarget();
  EnterAnim->PlayAll();
  Targets.erase(Targets.begin());
  PlaySound("Sound003");
  const int far = FarEndMarker(CurTarget, Round().WordNum, true);
  if (armBeforeWait) Arm(far, true);
  co_await WaitSeconds(kEnterWait);
  if (!armBeforeWait) Arm(far, true);
  CarAnim->PlayAll();
  isCanClick = true;
}

Routine Game21::LevelEnter() {
  HOTFIX_ROUTINE();
  co_await StartRound(false);
}

Routine Game21::RoundEnter() {
  HOTFIX_ROUTINE();
  co_await StartRound(true);
}

void Game21::Click() {
  HOTFIX();
  if (!CanTap()) return;
  // Taps stay off until the hit or miss is dealt with; the last hit of a round never turns them
  // back on here.
  isCanClick = false;
  CarAnim->Stop();
  const std::optional<int> tapped = SegmentAt(models, CarRingAngle());
  if (tapped != CurTarget) return WrongAnim();

  ++hits;
  Gamer21ItemModel& word = models.at(CurTarget);
  const Ref<SceneObject> label = TextRoot->Children().at(CurTarget);
  if (--word.hp > 0) {
    Tween::Scale(label, label->LocalScale() - Vec3(kHitShrink, kHitShrink, 0), kHitSeconds);
    Tween::Fade(label, kHitAlpha, kHitSeconds);
  } else {
    Tween::Scale(label, 0, kHitSeconds);
  }
  PlayVerdictSound(true);
  // The old marker goes off before the next goes on, as both may be the same one. After a
  // clockwise hit on word 0 with word 1 next, marker 1 is the far end both times and must finish
  // armed.
  Arm(FarEndMarker(CurTarget, Round().WordNum, isPositive), false);

  if (Targets.empty()) {
    // The round is over only when this result has played out; until then the taps and the last
    // target's marker are off.
    GetGameNode()->gameResult->PlayCorrectResult({this, [this] { roundOver = true; }});
    return;
  }
  CurTarget = Targets.front();
  Targets.erase(Targets.begin());
  Center->SetText(models.at(CurTarget).word);
  isPositive = !isPositive;
  Drive(isPositive);
  Arm(FarEndMarker(CurTarget, Round().WordNum, isPositive), true);
  Car->SetLocalEulerAngles(isPositive ? kCarClockwise : kCarAnticlockwise);
  CarAnim->PlayAll();
  isCanClick = true;
}

void Game21::WrongAnim() {
  HOTFIX();
  // isMissing lets one stop of the car cost one heart, even if a tap and a marker's contact both
  // report it.
  if (!IsGaming() || roundOver || isMissing) return;
  // Read before Wrong drops to 1 below, since the shake's callback runs later. A round allows one
  // miss and goes on with the same target and direction; the second ends it.
  const bool isFirst = Wrong == 2;
  isMissing = true;
  isCanClick = false;
  PlaySound("Sound021");
  Incorrect(1);
  CarAnim->Stop();
  const Ref<SceneObject> ring = EnterAnim->Host();
  Tween::Shake(ring, kShakeStrength, kShakeSeconds, kShakeVibrato, kShakeRandomness, true)
      .OnComplete([this, ring, isFirst] {
        ring->SetLocalPosition(ringRest);
        // Cleared before the early return, because StartRound doesn't reset it and later misses
        // would be ignored.
        isMissing = false;
        // A round that ended meanwhile, skipped or out of hearts, is left as it is.
        if (!IsGaming()) return;
        if (!isFirst) {
          roundOver = true;
          return;
        }
        Drive(isPositive);
        CarAnim->PlayAll();
        isCanClick = true;
      });
  ThrowDebris();
  GetGameNode()->PlayEffect(EffectTypes::Color);
  mark->SetPosition(Car->Position());
  mark->SetActive(true);
  wrongAnim->PlayAll();
  if (Wrong == 2) Wrong = 1;
}

void Game21::ThrowDebris() {
  Random& random = Random::Shared();
  const int pieces = random.Range(kFewestPieces, kMostPieces + 1);
  for (int n = 0; n < pieces; ++n) {
    // Pieces can hang among the markers because those are reached through game21Ends, not by child
    // index. CreateStars clears away any that remain.
    const Ref<SceneObject> piece = Instantiate(Pre, LineRoot);
    piece->SetActive(true);
    piece->SetLocalPosition(kPieceStart);
    const Vec2 to{static_cast<float>(random.Range(-1000, 1000)), static_cast<float>(random.Range(-1500, -1000))};
    Tween::MoveLocal(piece, to, kPieceSeconds).OnComplete([piece] { piece->Destroy(); });
  }
}

Routine Game21::RoundExit() {
  HOTFIX_ROUTINE();
  if (Rounds().LastEnd() == RoundEnd::Answered) cleanLaps.Add(GameClocks::RoundSeconds());
  roundOver = isCanClick = false;
  CarAnim->Stop();
  // roundOver is false again by now, so the markers go off to keep the car's return to rest from
  // counting as a miss.
  for (const Ref<Game21End>& marker : game21Ends) marker->box->SetEnabled(false);
  pendingArm.reset();
  co_await WaitSeconds(kExitPause);
  ExitAnim->PlayAll();
  PlaySound("Sound003");
  co_await WaitSeconds(kExitWait);
  CarAnim->Host()->SetLocalEulerAngles(kCarrierRest);
  Car->SetLocalEulerAngles(kCarClockwise);
}

/// A hit earns nothing of its own and is no right answer to the base, which would then see neither a play without a
/// miss nor a lap's pace: both are counted here, from the hits.
void Game21::OnPopulateMedalData(MedalTasks& medals) {
  // Without the test on hits, a play in which nothing was hit or missed would earn this one.
  medals.Flag(GameMedalRule::Rule1013, Rounds().IncorrectTime() == 0 && hits > 0);
  medals.Flag(GameMedalRule::Rule1018, cleanLaps.IsWithin(GameMedalRule::Rule1018));
}

}  // namespace Games
