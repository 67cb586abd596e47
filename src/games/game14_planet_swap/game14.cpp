/*
 * Runs a memory round: planets on a ring are chosen, trade places in pairs and are looked for
 * again. RoundEnter builds the ring and opens the choosing; the last choice in OnItemClick starts
 * BeginChange, which animates the swaps through MoveOnce and then opens the search. Enough taps
 * there set roundOver, and RoundExit reveals the answer and removes the planets. curType gates the
 * clicks, and count serves both choosing and searching, so it is zeroed before either. A planet's
 * index is its present slot on the ring, not its position in game14Items.
 */
#include "games/game14_planet_swap/game14.h"

#include <numbers>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/surface.h"
#include "games/framework/game_node.h"

REFLECT(Games::Game14ItemBgMove, HotFixBaseInheritMono, second, speed, startsBehind)
REFLECT(Games::Game14Item, HotFixBaseInheritMono, icon, enter, rightIcon, wrongIcon, dimColor, wrongColor)
REFLECT(Games::Game14, Games::Game, prefab, stage, bottom, ring, root, sprites, colors)

namespace Games {
namespace {

/// The find phase alone counts here; the shared rule would time the whole round.
constexpr auto kFindRule = GameMedalRule::Rule1018;

/// The ring's radius, as a share of the stage's width.
constexpr float kRadiusShare = 0.4f;
/// Planets come in from, and leave to, this many times their place on the ring.
constexpr float kFarOut = 5;
/// How far a swapping pair swerves from the straight line, so that the two pass side by side.
constexpr float kSwerve = 100;
constexpr float kArriveSeconds = 0.3f, kArriveStepSeconds = 0.1f, kSettleSeconds = 0.5f, kLightStepSeconds = 0.07f;
constexpr float kHintPauseSeconds = 1, kRevealSeconds = 1, kLeaveStepSeconds = 0.1f;

}  // namespace

Game14RoundConfig::Game14RoundConfig(const Json& row)
    : RoundPositiveRoundConfig(row),
      starsNum(GetInt("StarNum")),
      targetNum(GetInt("TargetStarNum")),
      changeTime(GetFloat("ChangeTime")),
      changeTimeDown(GetFloat("ChangeTimeDown")),
      changeTimeMin(GetFloat("ChangeTimeMin")),
      changeNum(GetInt("ChangeNum")),
      changeGroup(GetInt("ChangeGroup")) {
  // Else picking the pairs of a step could never finish.
  Require(targetNum >= 1 && targetNum <= 2 * changeGroup && 2 * changeGroup <= starsNum,
          "the chosen planets fit in one step's pairs, and the pairs on the ring");
  // With at least as many other planets as chosen ones, a search can be answered by wrong taps
  // alone: 8 planets with 4 chosen leave 4 wrong ones, enough for count to reach targetNum.
  Require(starsNum < 360 && 2 * targetNum <= starsNum, "as many other planets as chosen ones");
  Require(changeNum >= 1 && changeTimeMin > 0 && changeTime >= changeTimeMin && changeTimeDown >= 0,
          "a round swaps at least once, and every step takes time");
}

std::vector<float> SwapDurations(const Game14RoundConfig& round) {
  std::vector<float> durations;
  // The list's own size counts the steps, while seconds may fall below the least and even below
  // zero, since the clamp applies only to the stored value. From 1.0 less 0.2 with a least of 0.5,
  // the fourth step computes 0.4 and stores 0.5.
  for (float seconds = round.changeTime; std::ssize(durations) < round.changeNum; seconds -= round.changeTimeDown)
    durations.push_back(std::max(seconds, round.changeTimeMin));
  return durations;
}

std::vector<int> PickSwaps(const std::vector<int>& targets, int starsNum, int changeGroup, bool withTargets,
                           Random& random) {
  std::vector<int> picked = withTargets ? targets : std::vector<int>{};
  std::vector<int> others;
  for (int place = 0; place < starsNum; ++place) {
    if (std::ranges::find(picked, place) == picked.end()) others.push_back(place);
  }
  // Shuffled before the cut below, so that the others kept are a random draw and not the lowest
  // places.
  random.Shuffle(others);
  // The round's checks keep this count between zero and the others at hand. A larger one would pad
  // the list with zeros, repeating place 0 and breaking the rule that a step's places are
  // distinct.
  others.resize(2 * changeGroup - picked.size());
  picked.insert(picked.end(), others.begin(), others.end());
  // Neighbouring entries form a pair, so without this second shuffle the chosen planets would
  // mostly trade places among themselves.
  random.Shuffle(picked);
  return picked;
}

Vec2 RingPlace(int index, int count, float radius) {
  // Index 0 sits at a quarter turn, the top, and the minus sign runs clockwise: of 4 places, index
  // 1 has angle 0 and lands at (radius, 0), on the right.
  const float angle = std::numbers::pi_v<float> / 2 - 2 * std::numbers::pi_v<float> * index / count;
  return radius * Vec2{std::cos(angle), std::sin(angle)};
}

// The places are destinations: a starts on bPlace and ends on aPlace. They must differ, or the
// normalised direction has no length to divide by.
void SwapAlongArcs(const Ref<SceneObject>& a, const Ref<SceneObject>& b, Vec2 aPlace, Vec2 bPlace, float seconds) {
  const Vec2 middle = (aPlace + bPlace) / 2.f;
  // A right-angled offset from the line between the places. For aPlace (0, 0) and bPlace (200, 0)
  // it is (0, -100), so a travels over (100, 100) and b over (100, -100).
  const Vec2 across = glm::normalize(Vec2{bPlace.y - aPlace.y, aPlace.x - bPlace.x}) * kSwerve;
  Tween::PathLocal(a, {bPlace, middle - across, aPlace}, seconds, PathType::CatmullRom).Ease(Ease::Linear);
  Tween::PathLocal(b, {aPlace, middle + across, bPlace}, seconds, PathType::CatmullRom).Ease(Ease::Linear);
}

void Game14ItemBgMove::OnStart() {
  if (startsBehind) Host()->SetAnchoredPosition({Host()->Size().x, 0});
}

void Game14ItemBgMove::Update() {
  const float width = Host()->Size().x;
  Vec2 place = Host()->AnchoredPosition();
  // Placed relative to the other tile, so that the distance overshot is carried along. With a
  // width of 1000 and the other tile at -3, this one goes to 997 and then takes this frame's step
  // too.
  if (place.x <= -width) place.x = second->AnchoredPosition().x + width;
  place.x -= speed * static_cast<float>(Clock::DeltaTime());
  Host()->SetAnchoredPosition(place);
}

void Game14Item::OnPointerClick(const PointerEvent&) {
  // The lesson's planets only show.
  if (const Ref<Game14> game = GetComponentInParent<Game14>()) game->OnItemClick(this);
}

void Game14Item::Init(const SpritePtr& sprite, Color ringColor) {
  icon->SetSprite(sprite);
  icon->SetColor(dimColor);
  enter->SetColor(ringColor);
}

void Game14Item::Light() { icon->SetColor(Color::White()); }

void Game14Item::HideRing() { enter->SetActive(false); }

// HideRing later removes the visible mark but not isTarget, which the swaps, the scoring and the
// reveal go on reading.
void Game14Item::Choose() {
  isTarget = true;
  Light();
  enter->SetActive(true);
}

void Game14Item::ShowRight() {
  enter->SetActive(false);
  rightIcon->SetActive(true);
}

void Game14Item::ShowWrong() {
  isWrong = true;
  icon->SetColor(wrongColor);
  wrongIcon->SetActive(true);
}

Routine Game14::Init() {
  HOTFIX_ROUTINE();
  GetGameNode()->FitAbove(stage, bottom);
  co_return;
}

/// The planets fly in from far out onto their places on the ring, clockwise from the top.
void Game14::CreateStars(int starCount) {
  radius = stage->Size().x * kRadiusShare;
  // One picture serves the whole ring, so planets can be told apart only by following them. The
  // same number indexes colors, which therefore needs an entry for each sprite.
  const int picture = Random::Shared().Range(0, static_cast<int>(sprites.size()));
  for (int index = 0; index < starCount; ++index) {
    const Ref<Game14Item> item = Instantiate(prefab, root);
    item->Init(sprites.at(picture), colors.at(picture));
    item->index = index;
    game14Items.push_back(item);
  }
  // A second loop, because SlotPosition divides the ring by the size of game14Items; asked during
  // the first loop, it would space the planets for a ring still incomplete.
  for (const Ref<Game14Item>& item : game14Items) {
    const Vec2 place = SlotPosition(item->index);
    item->Host()->SetLocalPosition(place * kFarOut);
    item->Host()->SetActive(true);
    Tween::MoveLocal(item->Host(), place, kArriveSeconds).Ease(Ease::OutCubic).Delay(kArriveStepSeconds * item->index);
  }
}

void Game14::ShowHint(const std::string& prompt) const { GetGameNode()->ShowHint(prompt, ring); }

void Game14::HideHint() const { GetGameNode()->gameHint->SetAlpha(0); }

Routine Game14::RoundEnter() {
  HOTFIX_ROUTINE();
  // The full number is added on entry, so chosen planets that go unfound lower the final share
  // even if the round ends early.
  sumCount += Round().targetNum;
  count = 0;
  CreateStars(Round().starsNum);
  // Outlasts the staggered arrival: of 8 planets the last sets off at 0.7 s and lands at 1.0 s,
  // and choosing opens at 1.3 s. Until then curType is still IsChange and clicks do nothing.
  co_await WaitSeconds(kArriveStepSeconds * Round().starsNum + kSettleSeconds);
  ShowHint(Format("请点击选择{0}个星球", Round().targetNum));
  curType = Game14Type::IsSelect;
}

void Game14::OnItemClick(const Ref<Game14Item>& item) {
  if (!IsGaming() || item->isTapped) return;
  if (curType == Game14Type::IsSelect) {
    // A choice is final, and tapping it again must not raise count.
    if (item->isTarget) return;
    PlaySound("Sound113");
    item->Choose();
    if (++count == Round().targetNum) {
      // The phase changes before the routine starts, so that no further planet can be chosen
      // during its first pause.
      curType = Game14Type::IsChange;
      StartRoutine(BeginChange());
    }
  } else if (curType == Game14Type::IsGame) {
    item->isTapped = true;
    if (item->isTarget) {
      item->ShowRight();
      ++rightCount;
      Correct();
    } else {
      item->ShowWrong();
      Incorrect();
    }
    // Right and wrong taps both use up the allowance: with 3 planets chosen, two finds and one
    // mistake end the round.
    if (++count == Round().targetNum) roundOver = true;
  }
}

std::string Game14::AnswerShown() const {
  const auto chosen = std::ranges::count_if(game14Items, [](const auto& item) { return item->isTarget; });
  const auto tapped = std::ranges::count_if(game14Items, [](const auto& item) { return item->isTapped; });
  return Format("{0} {1}", chosen, tapped);
}

/// The clocks stand still while the planets swap.
Routine Game14::BeginChange() {
  HOTFIX_ROUTINE();
  Pause();
  HideHint();
  co_await WaitSeconds(kHintPauseSeconds);
  for (const Ref<Game14Item>& item : game14Items) {
    item->HideRing();
    Delay(item, kLightStepSeconds * item->index, [item] { item->Light(); });
  }
  co_await WaitSeconds(kLightStepSeconds * game14Items.size());

  const std::vector<float> durations = SwapDurations(Round());
  // In this one step all the chosen planets move. The other steps draw from the whole ring, so
  // without it a chosen planet could by chance keep its place throughout.
  const int special = Random::Shared().Range(0, Round().changeNum);
  for (int step = 0; step < std::ssize(durations); ++step) {
    MoveOnce(durations[step], step == special);
    // MoveOnce only starts the tweens, so this wait keeps the next step from starting paths at
    // places the planets have not reached yet.
    co_await WaitSeconds(durations[step]);
  }
  count = 0;
  curType = Game14Type::IsGame;
  ShowHint("请找出开局所选的星星");
  Unpause();
  findStart = GameClocks::RoundSeconds();
}

/// Pairs swap their places at once, each pair passing side by side, and each planet ends on the place of its index.
void Game14::MoveOnce(float seconds, bool withTargets) {
  std::vector<int> targets;
  for (const Ref<Game14Item>& item : game14Items) {
    if (item->isTarget) targets.push_back(item->index);
  }
  const std::vector<int> places =
      PickSwaps(targets, std::ssize(game14Items), Round().changeGroup, withTargets, Random::Shared());
  std::vector<Ref<Game14Item>> byPlace(game14Items.size());
  // The indices are a permutation of the places, which swapping preserves, so each entry gets one
  // planet. The places of a step are distinct, so the table stays valid while its pairs are
  // swapped.
  for (const Ref<Game14Item>& item : game14Items) byPlace[item->index] = item;
  PlaySound("Sound003");
  for (size_t pair = 0; pair + 1 < places.size(); pair += 2) {
    const Ref<Game14Item> a = byPlace[places[pair]], b = byPlace[places[pair + 1]];
    // The indices trade first, so that SlotPosition below yields the destinations that
    // SwapAlongArcs expects.
    std::swap(a->index, b->index);
    SwapAlongArcs(a->Host(), b->Host(), SlotPosition(a->index), SlotPosition(b->index), seconds);
  }
}

Routine Game14::RoundExit() {
  HOTFIX_ROUTINE();
  // Must come before curType is reset below, since it tells a round that reached the search from
  // one that ended sooner.
  if (curType == Game14Type::IsGame && Rounds().LastEnd() == RoundEnd::Answered)
    findPace.Add(GameClocks::RoundSeconds() - findStart);
  curType = Game14Type::IsChange;
  co_await WaitSeconds(kRevealSeconds);
  roundOver = false;
  HideHint();
  for (const Ref<Game14Item>& item : game14Items) {
    // Chosen planets that were missed get the right mark too; the rest get the wrong one unless a
    // tap already gave it.
    if (item->isTarget) {
      item->ShowRight();
    } else if (!item->isWrong) {
      item->ShowWrong();
    }
  }
  co_await WaitSeconds(kRevealSeconds);
  for (const Ref<Game14Item>& item : game14Items | std::views::reverse) {
    Tween::MoveLocal(item->Host(), item->Host()->LocalPosition() * kFarOut, kArriveSeconds).Ease(Ease::InCubic);
    co_await WaitSeconds(kLeaveStepSeconds);
  }
  // The last planet set off 0.1 s ago and flies for 0.3 s, so it is gone from view before the
  // objects are destroyed.
  co_await WaitSeconds(kSettleSeconds);
  for (const Ref<Game14Item>& item : game14Items) item->Host()->Destroy();
  game14Items.clear();
}

void Game14::OnPopulateMedalData(MedalTasks& medals) { medals.Flag(kFindRule, findPace.IsWithin(kFindRule)); }

/// The share of the chosen planets that were found, in per cent.
std::optional<std::string> Game14::OnPopulateFirstTaskGameString() {
  // Rounds up, so 2 found of 3 gives 67, and the zero test covers a game that ended before its
  // first round.
  return std::to_string(sumCount == 0 ? 0 : CeilToInt(100.f * rightCount / sumCount));
}

}  // namespace Games
