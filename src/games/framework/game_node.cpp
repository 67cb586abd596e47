/*
 * Runs the screen around a game: its clock, score, hint, result overlays and screen effects. The
 * main timer drives the clock through a handler added in OnCreate, while scores and effects come
 * in through calls that update the bar or start a routine. Open resets the overlays, and
 * BeginLevel resets the score, hint text and bar for a level. The placing methods share
 * GameSafeArea, the room under the bar, and rebuild the layout before they measure anything.
 */
#include "games/framework/game_node.h"

#include <cmath>
#include <numbers>

#include "core/media/audio_manager.h"
#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/framework/game.h"
#include "games/framework/game_choice.h"
#include "games/framework/game_top.h"
#include "zorl/engine/scroll_layout_group.h"
#include "zorl/engine/waiters.h"

using Zorl::UnityCoreModule::WaitDuring;

REFLECT(GameHint, HotFixBaseInheritMono, canvasGroup, text, Bounce)
REFLECT(GameResult, HotFixBaseInheritMono, correctSprite, incorrectSprite, image)
REFLECT(GameTimeUp, HotFixBaseInheritMono, Play)
REFLECT(GameNode, Node, gameContainer, gameTop, gameHint, gameResult, game321, gameTimeUp, choiceGameModel, backdrop,
        shakeScreenMask, CurrentScore, SetCurrentScore)

namespace {

constexpr float kBounceScale = 1.2f, kBounceUpSeconds = 0.05f, kBounceDownSeconds = 0.2f;
constexpr float kEffectSeconds = 0.28f, kFlashAlpha = 0.3f, kShakeDistance = 8;
constexpr int kLongestClock = 999;

}  // namespace

// The sign is kept while the size picks the form: 0.05 gives "0S", 0.5 gives "0.5S", 12.7 gives
// "12S", -3.7 gives "-3S" and 1000 gives "999+S". The cast cuts towards zero rather than rounding.
std::string ClockText(float seconds) {
  if (std::abs(seconds) < 0.1f) return "0S";
  if (std::abs(seconds) < 1) return Format("{0:F1}S", seconds);
  if (std::abs(seconds) >= kLongestClock) return seconds < 0 ? "-999-S" : "999+S";
  return Format("{0}S", static_cast<int>(seconds));
}

float GameHint::Alpha() const { return canvasGroup->Alpha(); }
void GameHint::SetAlpha(float alpha) { canvasGroup->SetAlpha(Clamp01(alpha)); }
void GameHint::SetTextValue(const std::string& value) { text->SetText(value); }
void GameHint::SetTextColor(Color color) { text->SetColor(color); }

Routine GameHint::Fade(bool isIn, float seconds) {
  HOTFIX_ROUTINE(isIn, seconds);
  co_await WaitDuring(seconds, [this, isIn](float t) { SetAlpha(isIn ? t : 1 - t); });
}

void GameHint::Bounce() {
  HOTFIX();
  // Two bounces at once would both write the scale, so the earlier one is stopped and the new one
  // starts from 1.
  bounce.Stop();
  bounce = StartRoutine(BounceEnumerator());
}

Routine GameHint::BounceEnumerator() {
  co_await WaitDuring(kBounceUpSeconds, [this](float t) { Host()->SetScale(Lerp(1.f, kBounceScale, t)); });
  co_await WaitDuring(kBounceDownSeconds, [this](float t) { Host()->SetScale(Lerp(kBounceScale, 1.f, t)); });
}

Routine GameResult::Show(SpritePtr sprite, Callback<> completed) {
  // Switching the image off and on again restarts it even if an earlier result is still showing.
  image->SetActive(false);
  image->SetSprite(sprite);
  image->SetActive(true);
  // Nothing here hides the image: the wait ends when something else makes it inactive, and
  // completed runs after that.
  co_await WaitForGameResultCommonAnimationCompleted();
  completed();
}

Routine GameResult::WaitForGameResultCommonAnimationCompleted() {
  HOTFIX_ROUTINE();
  while (image->IsActive()) co_await NextFrame();
}

Routine GameTimeUp::Play() {
  HOTFIX_ROUTINE();
  SetActive(false);
  SetActive(true);
  while (IsActive()) co_await NextFrame();
}

void GameNode::OnCreate() {
  Node::OnCreate();
  GameManager::Instance()->mainTimer->TimeChanged.Add(
      this, [this](auto, auto, float seconds, float delta) { ShowClock(seconds, delta); });
}

void GameNode::Open() {
  HOTFIX();
  Audio::Prepare();
  Node::Open();
  // A replay finds the screen as the last play left it.
  game321->SetActive(false);
  gameTimeUp->SetActive(false);
  choiceGameModel->SetActive(false);
  gameHint->SetAlpha(0);
  backdrop->SetColor(Games::Catalogue::GetGameBackgroundFillColorForGameDetailNode(GameManager::Instance()->gameID));
}

void GameNode::PhysicClose() {
  HOTFIX();
  // With no game running there is no menu to open, so the key closes the screen in the ordinary
  // way.
  if (!Games::Game::Current()) return Node::PhysicClose();
  // The menu is a float over this screen: the key closes it again.
  if (const Ref<Node> menu = NodeManager::GetNode("GameMenuNode")) return menu->PhysicClose();
  gameTop->OnOpenMenuButtonClick();
}

void GameNode::BeginLevel(const Games::Game& game) {
  // Set directly rather than through SetCurrentScore, which would show the reset on the bar as a
  // loss of points.
  currentScore = 0;
  gameHint->SetTextValue("");
  gameTop->Init(game);
}

void GameNode::SetCurrentScore(float score) {
  HOTFIX(score);
  // The gain is the difference of the whole parts, so it agrees with the figures shown: 3.6 to 4.2
  // gives 1, and 3.2 to 3.9 gives 0.
  const int old = FloorToInt(std::exchange(currentScore, score)), whole = FloorToInt(score);
  gameTop->SetScoreText(std::to_string(whole), true, whole - old);
}

void GameNode::ShowClock(float seconds, float delta) {
  gameTop->SetTimerText(ClockText(seconds), GameManager::Instance()->shouldMainTimerTextScroll, RoundToInt(delta));
}

void GameNode::PlayEffect(EffectTypes effectTypes, Callback<> completed) {
  HOTFIX(effectTypes, completed);
  // An effect stopped halfway would leave the container shifted and the mask tinted, so both are
  // put back before the next one starts. The stopped routine does not reach its completed call.
  effect.Stop();
  gameContainer->SetAnchoredPosition({0, 0});
  shakeScreenMask->SetAlpha(0);
  effect = StartRoutine(PlayEffectEnumerator(effectTypes, std::move(completed)));
}

Routine GameNode::PlayEffectEnumerator(EffectTypes effectTypes, Callback<> completed) {
  const bool flashes = effectTypes == EffectTypes::Color || effectTypes == EffectTypes::ColorAndPosition;
  const bool shakes = effectTypes == EffectTypes::Position || effectTypes == EffectTypes::ColorAndPosition;
  if (flashes || shakes) {
    co_await WaitDuring(kEffectSeconds, [&](float t) {
      // One full swing: 8 to the right at a quarter of the time, 8 to the left at three quarters.
      // The end is forced to 0 because the float sine of a full turn is not exactly 0, and the
      // container would stay slightly off.
      const float swing = t < 1 ? std::sin(2 * std::numbers::pi_v<float> * t) : 0;
      if (flashes) shakeScreenMask->SetAlpha(kFlashAlpha * (1 - t));
      if (shakes) gameContainer->SetAnchoredPosition({kShakeDistance * swing, 0});
    });
  }
  // With None there is nothing to wait for, so this runs at once.
  completed();
}

Rect GameNode::GameSafeArea() const {
  Rect area = Host()->WorldRect();
  // A rectangle's y is its lower edge, so the area ends where the bar begins: a screen from -500
  // and a bar from 400 leave a height of 900.
  area.height = gameTop->Host()->WorldRect().y - area.y;
  return area;
}

void GameNode::PlaceHint(const Ref<SceneObject>& board) const {
  /// The room kept between the hint's place and the board.
  constexpr float kBoardGap = 50;
  Layout::Rebuild();
  const float boardTop = board->WorldRect().Max().y + kBoardGap;
  const Ref<SceneObject> hint = gameHint->Host();
  // Only the height changes. With the area's top at 400 and the board's at 200, the gap makes 250
  // and the hint goes to 325.
  hint->SetPosition({hint->Position().x, (GameSafeArea().Max().y + boardTop) / 2});
}

void GameNode::ShowHint(const std::string& text, const Ref<SceneObject>& board) const {
  PlaceHint(board);
  gameHint->SetTextValue(text);
  gameHint->SetAlpha(1);
}

void GameNode::FitAbove(const Ref<SceneObject>& stage, const Ref<SceneObject>& floor, Vec2 margins) const {
  Layout::Rebuild();
  const Rect free = GameSafeArea();
  const Rect room = Rect::FromCorners({free.x, floor->WorldRect().Max().y}, free.Max());
  const Vec2 scale = (room.Size() - margins) / stage->Size();
  // The 1 keeps a small stage from being enlarged. A stage of 1000 by 600 in a room of 800 by 600
  // without margins gets 0.8.
  stage->SetScale(std::min({scale.x, scale.y, 1.f}));
  stage->SetPosition(room.Center());
}
