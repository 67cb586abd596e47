/*
 * Drives the bar shown over a running game. Init lays it out afresh for a game, and from then on
 * score, clock, round, hearts, bonus and skip are pushed in through the public methods. The combo
 * goes the other way: it is read from ComboManager whenever that raises valuesChanged. A value
 * that scrolls is animated by its own routine, which a newer change stops and starts again, with
 * the change not yet shown carried over.
 */
#include "games/framework/game_top.h"

#include "core/screens/node_manager.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/framework/combo_manager.h"
#include "games/framework/game.h"
#include "zorl/engine/scroll_layout_group.h"
#include "zorl/engine/waiters.h"

using Games::ComboManager;
using Zorl::UnityCoreModule::WaitDuring;

REFLECT(GameHeart, HotFixBaseInheritMono, IsOn, SetIsOn)
REFLECT(GameTopValue, HotFixBaseInheritMono, drum, viceText, mainText, modificationText, modification,
        modificationBackground, unit)
REFLECT(GameTop, HotFixBaseInheritMono, score, timer, heartPrefab, comboPointPrefab, values, progress, heartsContainer,
        row2, bonusGroup, comboGroup, comboPointsContainer, roundIndexText, bonusScoreText, comboText, bonusTimeSlider,
        skipButton, OnOpenMenuButtonClick, OnSkipButtonClick)

namespace {

constexpr float kOffAlpha = 0.3f;
constexpr float kMoveSeconds = 0.2f, kHoldSeconds = 0.5f, kDropHeight = 64;
constexpr float kPunch = 0.5f, kPunchSeconds = 0.3f;
constexpr Color kLoss{1, 0.4f, 0.38f}, kGain{0.25f, 0.76f, 0.1f};

void Punch(const Ref<SceneObject>& object) {
  // A punch that still runs is finished first, so that the next one starts from the resting scale
  // and quick repeats do not add up.
  Tween::Of(object).Complete();
  Tween::PunchScale(object, kPunch, kPunchSeconds, 1);
}

}  // namespace

void GameHeart::SetIsOn(bool on) {
  HOTFIX(on);
  isOn = on;
  // The CanvasGroup is added on first use, so a prefab need not carry one.
  Host()->GetOrAddComponent<CanvasGroup>()->SetAlpha(on ? 1 : kOffAlpha);
}

void GameTopValue::Show(const std::string& value, bool scroll, int delta) {
  HOTFIX(value, scroll, delta);
  // An inactive value, or one that already shows this text, drops the whole call, its delta
  // included. So a value must be active before it is given its first text.
  if (!IsActive() || value == mainText->GetText()) return;
  // The old text has to be copied before the new one overwrites it: the drum rolls from one to the
  // other.
  viceText->SetText(mainText->GetText());
  mainText->SetText(value);
  // A clock that ticks on must not cut short the news of a penalty.
  if (!scroll) return;
  // Added up rather than set, because the roll stopped below may not have shown its share yet.
  // With +10 and then +5 within 0.2 seconds, the second roll announces +15.
  unshownDelta += delta;
  rolling.Stop();
  rolling = StartRoutine(Roll());
}

Routine GameTopValue::Roll() {
  // A roll that was stopped midway may have left its change visible.
  modification->SetAlpha(0);
  co_await WaitDuring(kMoveSeconds, [this](float t) { drum->SetCenterIndex(t); });
  // Taken only once the drum has arrived: until then a newer Show can still add to it. Changes
  // that cancel out, such as +5 and -5, leave 0 and announce nothing.
  const int delta = std::exchange(unshownDelta, 0);
  if (delta == 0) co_return;
  modificationBackground->SetColor(delta < 0 ? kLoss : kGain);
  modificationText->SetText(ToString(delta, "+#;-#") + unit);
  co_await WaitDuring(kMoveSeconds, [this](float t) {
    modification->SetAlpha(t);
    // The change starts 64 above its place and sinks as it fades in: halfway, at t = 0.5, it is 32
    // above.
    modification->Host()->SetAnchoredPosition({0, kDropHeight * (1 - t)});
  });
  co_await WaitSeconds(kHoldSeconds);
  co_await WaitDuring(kMoveSeconds, [this](float t) { modification->SetAlpha(1 - t); });
}

void GameTop::OnCreate() { ComboManager::Instance()->valuesChanged.Add(this, &GameTop::OnComboManagerValueChanged); }

void GameTop::Init(const Games::Game& game) {
  const Games::TopSettingConfig& setting = game.GetTopSetting();
  const bool canSkip = game.GetConfig().canSkipRound;
  // Visibility is settled before any text, since GameTopValue::Show ignores an inactive value.
  values->SetActive(true);
  score->SetActive(setting.showScore);
  progress->SetActive(setting.showProgress);
  heartsContainer->SetActive(setting.showIncorrectCount);
  timer->SetActive(setting.showTime);
  bonusGroup->SetActive(setting.showBonus);
  skipButton->SetActive(canSkip);
  comboGroup->SetActive(setting.showCombo);
  // The second row is needed as soon as one of its three parts is.
  row2->SetActive(setting.showBonus || canSkip || setting.showCombo);

  SetScoreText("0", false, 0);
  SetTimerText("0S", false, 0);
  // Shown counting from one: index 0 of 5 rounds reads "1/5".
  SetRoundIndexText(0, game.Rounds().Count());
  SetBonus(0, 0);
  AllowSkip(false);
  // The children are destroyed as well as the list cleared, because hearts already lost are gone
  // from the list but still stand in the row.
  heartsContainer->DestroyChildren();
  gameHearts.clear();
  for (int heart = 0; heart < game.GetLevelConfig().incorrectTimeMaxValue; ++heart)
    gameHearts.push_back(Instantiate(heartPrefab, heartsContainer));
}

void GameTop::SetRoundIndexText(int roundIndex, int roundCount) {
  HOTFIX(roundIndex, roundCount);
  roundIndexText->SetText(Format("{0}/{1}", roundIndex + 1, roundCount));
}

void GameTop::HeartDecrement(int times) {
  HOTFIX(times);
  // More losses than hearts are harmless: with 2 lit and times = 5, both go dark and the loop
  // ends. A lost heart leaves the list but stays in the row, dimmed.
  for (; times > 0 && !gameHearts.empty(); --times) {
    gameHearts.back()->SetIsOn(false);
    Punch(gameHearts.back()->Host());
    gameHearts.pop_back();
  }
}

void GameTop::ShowBonus(bool isShown) { bonusGroup->SetActive(isShown); }

void GameTop::SetBonus(int points, float shareLeft) {
  bonusScoreText->SetText(std::to_string(points));
  bonusTimeSlider->SetFillAmount(shareLeft);
}

void GameTop::AllowSkip(bool isAllowed) { skipButton->SetInteractable(isAllowed); }

void GameTop::OnOpenMenuButtonClick() {
  HOTFIX();
  NodeManager::OpenFloatNode("GameMenuNode");
}

void GameTop::OnSkipButtonClick() {
  HOTFIX();
  Games::Game::Current()->OnGameTopSkipButtonClick();
}

void GameTop::OnComboManagerValueChanged() {
  HOTFIX();
  const Ref<ComboManager> combo = ComboManager::Instance();
  // At most one decimal, and none for whole numbers: 1.5 gives "X1.5" and 2 gives "X2".
  const std::string multiplier = Format("X{0:0.#}", combo->ScoreMultiplier());
  // Compared before the text is replaced. A multiplier that changes because the combo fell to 0 is
  // updated without a punch.
  if (multiplier != comboText->GetText() && combo->ComboTimes() > 0) Punch(comboText->Host());
  comboText->SetText(multiplier);
  comboPointsContainer->DestroyChildren();
  // The points are built anew on each change, the active ones first: with 5 points of which 2 are
  // active, the first two are lit.
  for (int point = 0; point < combo->PointsCount(); ++point)
    Instantiate(comboPointPrefab, comboPointsContainer)->SetIsOn(point < combo->ActivePointsCount());
}
