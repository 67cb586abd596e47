/*
 * Runs a grid exercise in which a lit block jumps at a chosen pace, and the panel that sets it up.
 * The panel writes mode, columns and speed to the `Tool2Manager` service; the tool copies them in
 * `Init`, builds the grid, and starts jumping when the opening animation ends. The speed can still
 * change during a run, through the same manager. `Tool2Panle::InIt` loads the tables, so it has to
 * run before the tool can find its row.
 */
#include "tools/tool2/tool2.h"

#include "core/assets/bundle_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/controls/ugui_event_listener.h"
#include "engine/base/log.h"
#include "engine/text/format.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "util/json_utils.h"
#include "widgets/animation/common_animation_new.h"

REFLECT(Games::Tool2Block, Component, normal, select)
REFLECT(Games::Tool2ChangeBtn, Component, normal, select, modeType)
REFLECT(Games::Tool2, Games::Tool, parent, content, item, wordsDesText, btnAddSpeed, btnSubtractSpeed, mapAnim,
        PlayAnim)
REFLECT(Games::Tool2Panle, HotFixBaseInheritMono, BreatheExplain, colDesText, colTagDesText, speedDesText,
        speedTagDesText, colSlider, speedSlider, btnChanges, SetCulValue, SeSpeedValue)

namespace Games {
namespace {

constexpr const char* kFolder = "UIResources/Tool/Tool2";
constexpr const char *kSecondsPerJump = "71002000090", *kColumnsCaption = "71002000080";

}  // namespace

std::string SpeedWord(int speed) {
  switch (speed) {
    case 2: return "较慢";
    case 3: return "中等";
    case 4: return "较快";
    case 5: return "快";
    default: return "慢";
  }
}

Tool2Manager& Tool2Manager::Instante() { return Service<Tool2Manager>(); }

// Joins each mode with each speed row, so 2 modes and 10 speed rows give 20 entries, found by mode
// and then by columns and speed. A later row with the same key replaces the earlier one, and a
// table that is not an array counts as empty. Earlier choices are reset as well.
void Tool2Manager::Init() {
  datas.clear();
  const Json modes = BundleManager::Instance()->GetCommonJsonData("Tool2Config", kFolder);
  const Json speeds = BundleManager::Instance()->GetCommonJsonData("Tool2RoundConfig", kFolder);
  for (const Json& mode : modes.is_array() ? modes : Json::array()) {
    auto& byPoint = datas[static_cast<Tool2ModeType>(TryGetInt(mode, "Mode"))];
    for (const Json& speed : speeds.is_array() ? speeds : Json::array()) {
      Tool2DataConfig data{.Mode = static_cast<Tool2ModeType>(TryGetInt(mode, "Mode")),
                           .BreatheName = TryGetString(mode, "ModeName"),
                           .BreatheExplain = TryGetString(mode, "ModeExplain"),
                           .Col = TryGetInt(speed, "Col"),
                           .Speed = TryGetInt(speed, "Speed"),
                           .Words = TryGetFloat(speed, "Words"),
                           .Interval = TryGetFloat(speed, "Interval")};
      data.SpeedDes = SpeedWord(data.Speed);
      byPoint[{data.Col, data.Speed}] = data;
    }
  }
  curModeType = Tool2ModeType::MODE1;
  row = kRows;
  col = 1;
  curSpeed = 1;
}

// The action runs even when clamping leaves the speed as it was, which brings the panel's slider
// back in step.
void Tool2Manager::SetCurSpeed(int value) {
  curSpeed = std::clamp(value, 1, kSpeeds);
  setSpeedAction();
}

void Tool2Manager::SetCurCol(int value) { col = std::clamp(value, 1, kMostColumns); }

// Tries the exact row, then the mode's first entry, whose columns and speed may differ from those
// chosen, and last a made-up row of 1 second, so the caller gets data even without tables.
Tool2DataConfig Tool2Manager::GetCurData() const {
  const auto mode = datas.find(curModeType);
  if (mode != datas.end()) {
    if (const auto found = mode->second.find({col, curSpeed}); found != mode->second.end()) return found->second;
  }
  EngineLog::Warning(Format("Tool2RoundConfig: no row for mode {0}, {1} columns at speed {2}",
                            static_cast<int>(curModeType), col, curSpeed));
  if (mode != datas.end() && !mode->second.empty()) return mode->second.begin()->second;
  return {
      .Mode = curModeType, .Col = col, .Speed = curSpeed, .SpeedDes = SpeedWord(curSpeed), .Words = 1, .Interval = 1};
}

// `MODE1` does not wrap: with 6 blocks, 5 gives 6, which `PlayAnim` turns into 0. Starting from -1
// gives block 0. `MODE2` ignores `cur` and may draw the same block twice running.
int NextGridBlock(Tool2ModeType mode, int cur, int count, Random& random) {
  switch (mode) {
    case Tool2ModeType::MODE1: return cur + 1;
    case Tool2ModeType::MODE2: return random.Range(0, count);
  }
  return cur;
}

void Tool2Block::Init() {
  normal->SetActive(true);
  select->SetActive(false);
}

// Flips both pictures, so exactly one shows as long as `Init` has first set them opposite.
void Tool2Block::Change() {
  normal->SetActive(!normal->IsActiveSelf());
  select->SetActive(!select->IsActiveSelf());
}

void Tool2ChangeBtn::Init() {
  normal->SetActive(true);
  select->SetActive(false);
}

void Tool2ChangeBtn::Change() {
  normal->SetActive(!normal->IsActiveSelf());
  select->SetActive(!select->IsActiveSelf());
}

void Tool2::Init() {
  HOTFIX();
  Tool::Init();
  UGUIEventListener::Get(btnAddSpeed)->onClick.Set(this, &Tool2::AddSpeed);
  UGUIEventListener::Get(btnSubtractSpeed)->onClick.Set(this, &Tool2::SubtractSpeed);
  const Tool2Manager& manager = Tool2Manager::Instante();
  modeType = manager.GetCurMode();
  row = manager.GetCurRow();
  col = manager.GetCurCol();
  wait = manager.GetCurData().Interval;
  Create();
  RefreshView();
}

void Tool2::Create() {
  HOTFIX();
  for (int r = 0; r < row; ++r) {
    const Ref<SceneObject> line = Instantiate(content, parent);
    line->SetActive(true);
    for (int c = 0; c < col; ++c) {
      const Ref<Tool2Block> block = Instantiate(item, line);
      block->Host()->SetActive(true);
      block->Init();
      items.push_back(block);
    }
    contents.push_back(line);
  }
}

void Tool2::RefreshView() {
  HOTFIX();
  wordsDesText->SetText(Format("{0}秒/跳", Tool2Manager::Instante().GetCurData().Words));
}

void Tool2::StartGame() {
  HOTFIX();
  Tool::StartGame();
  // Should the animation end more than once, the old loop is stopped first; two loops would both
  // flip the blocks.
  mapAnim->lastEndAction = {this, [this] {
                              routine.Stop();
                              routine = StartRoutine(PlayAnim());
                            }};
  mapAnim->PlayAll();
}

Routine Tool2::PlayAnim() {
  HOTFIX_ROUTINE();
  int cur = GetNext(-1), last = -1;
  while (!IsOver()) {
    // `wait` is read afresh for each jump, so a new speed counts from the next wait on.
    co_await WaitSeconds(wait);
    // The old block is flipped back before the new one is lit; when both are the same, the flips
    // cancel out and it stays lit. Before the first jump `last` is -1 and there is none to flip
    // back.
    if (last >= 0) items.at(last)->Change();
    items.at(cur)->Change();
    last = cur;
    cur = GetNext(cur);
    if (cur >= std::ssize(items)) cur = 0;
  }
}

int Tool2::GetNext(int cur) {
  HOTFIX_VALUE(cur);
  return NextGridBlock(modeType, cur, static_cast<int>(items.size()), Random::Shared());
}

void Tool2::AddSpeed() {
  HOTFIX();
  Tool2Manager& manager = Tool2Manager::Instante();
  manager.SetCurSpeed(manager.GetCurSpeed() + 1);
  wait = manager.GetCurData().Interval;
  RefreshView();
}

void Tool2::SubtractSpeed() {
  HOTFIX();
  Tool2Manager& manager = Tool2Manager::Instante();
  manager.SetCurSpeed(manager.GetCurSpeed() - 1);
  wait = manager.GetCurData().Interval;
  RefreshView();
}

void Tool2Panle::InIt() {
  HOTFIX();
  Tool2Manager& manager = Tool2Manager::Instante();
  manager.Init();
  for (int i = 0; i < std::ssize(btnChanges); ++i) {
    btnChanges[i]->Init();
    UGUIEventListener::Get(btnChanges[i])->onClick.Set(this, [this, i] { ChangeCurMode(i); });
  }
  manager.setSpeedAction = {this,
                            [this] { speedSlider->SetValueWithoutNotify(Tool2Manager::Instante().GetCurSpeed()); }};
  colSlider->onValueChanged.Add(this, &Tool2Panle::SetCulValue);
  speedSlider->onValueChanged.Add(this, &Tool2Panle::SeSpeedValue);
  colSlider->SetValueWithoutNotify(manager.GetCurCol());
  speedSlider->SetValueWithoutNotify(manager.GetCurSpeed());
  // -1 means that no button is selected yet; with 0 left here from before, the call below would
  // return early.
  lastIndex = -1;
  ChangeCurMode(0);
}

void Tool2Panle::ChangeCurMode(int index) {
  HOTFIX(index);
  // The pressed button is the one selected; pressing the selected one again leaves it so.
  if (index == lastIndex || index < 0 || index >= std::ssize(btnChanges)) return;
  // With button 0 selected and 1 pressed, 0 goes back to normal and 1 becomes selected.
  if (lastIndex >= 0) btnChanges[lastIndex]->Change();
  btnChanges[index]->Change();
  Tool2Manager::Instante().SetCurMode(btnChanges[index]->modeType);
  lastIndex = index;
  RefreshView();
}

void Tool2Panle::RefreshView() {
  HOTFIX();
  const Tool2DataConfig data = Tool2Manager::Instante().GetCurData();
  BreatheExplain->SetText(Tr(data.BreatheExplain));
  speedDesText->SetText(Format("{0}{1}", data.Words, Tr(kSecondsPerJump)));
  speedTagDesText->SetText(Tr(data.SpeedDes));
  colTagDesText->SetText(Format("{0}格", data.Col));
  colDesText->SetText(Tr(kColumnsCaption));
}

void Tool2Panle::SetCulValue(float value) {
  HOTFIX(value);
  // The cast cuts off the fraction, so 2.9 means 2 columns.
  Tool2Manager::Instante().SetCurCol(static_cast<int>(value));
  RefreshView();
}

void Tool2Panle::SeSpeedValue(float value) {
  HOTFIX(value);
  // The manager answers by setting the slider to the whole speed, so 2.7 becomes 2. It does so
  // without notifying, or the change would come back here.
  Tool2Manager::Instante().SetCurSpeed(static_cast<int>(value));
  RefreshView();
}

}  // namespace Games
