/*
 * Runs the rings tool, in which one ring at a time is lit, together with its settings panel and
 * the choice they share. Tool3Manager holds mode, ring count and speed. The panel writes them, a
 * server reply can replace them, and Tool3 copies them once in Init. Rings are stored from the
 * centre outwards, so an index into the list is also a ring number, and NextRing works on those
 * numbers alone. The manager's tables have to be loaded by its Init before GetCurData can find a
 * row.
 */
#include "tools/tool3/tool3.h"

#include <algorithm>

#include "core/assets/bundle_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/controls/ugui_event_listener.h"
#include "core/screens/node_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "tools/tool2/tool2.h"
#include "tools/tool_detail_node.h"
#include "util/json_utils.h"
#include "widgets/animation/common_animation_new.h"

using namespace protocol;

REFLECT(Games::Tool3Manager, HotFixBaseInheritMono)
REFLECT(Games::Tool3Circle, HotFixBaseInheritMono, circleIcons, normal, select, normalIcon, selectIcon, rect)
REFLECT(Games::Tool3ChangeBtn, HotFixBaseInheritMono, normal, select, modeType)
REFLECT(Games::Tool3, Games::Tool, bgs, centers, centerIcon, tool3CirclePfb, tool3CircleParent, mapAnim, PlayAnim)
REFLECT(Games::Tool3Panle, HotFixBaseInheritMono, BreatheExplain, cylDesText, cylTagDesText, speedDesText,
        speedTagDesText, cylSlider, speedSlider, btnChanges, SetCylSliderValue, SeSpeedValue)

namespace Games {
namespace {

constexpr const char* kFolder = "UIResources/Tool/Tool3";
constexpr const char* kSecondsPerStep = "秒/<size=25><color=#616161>扩散</color></size>";
constexpr float kFirstStep = 0.5f, kStepGrowth = 0.05f;

bool IsMode(int mode) { return mode == 1 || mode == 2; }

}  // namespace

// Sums steps that start at 0.5 and grow by 0.1: rings 0 to 3 get 1, 1.5, 2.1 and 2.8. The product
// k * (k - 1) is twice the sum of the growth, which is why kStepGrowth is half a tenth.
float RingScale(int k) { return 1 + kFirstStep * k + kStepGrowth * k * (k - 1); }

// The second mode moves back and forth and needs two rings. With one, NextRing would turn inwards
// at ring 0 and return -1, which is no index into the rings.
int FewestRings(Tool3ModeType mode) { return mode == Tool3ModeType::TOOL3_MODE2 ? 2 : 1; }

// Reads the table on each call, so it works before Tool3Manager::Init has run. The result is never
// below FewestRings, and the clamp on the server's reply depends on that, since its lower bound
// may not exceed its upper one.
int MostRings(Tool3ModeType mode) {
  const Json modes = BundleManager::Instance()->GetCommonJsonData("Tool3Config", kFolder);
  for (const Json& row : modes.is_array() ? modes : Json::array()) {
    if (TryGetInt(row, "Mode") == static_cast<int>(mode))
      return std::max(TryGetInt(row, "MostRings"), FewestRings(mode));
  }
  EngineLog::Warning(Format("Tool3Config: no row for mode {0}", static_cast<int>(mode)));
  return FewestRings(mode);
}

// For three rings the first mode gives 0, 1, 2, 0 and the second 0, 1, 2, 1, 0. A start at -1 with
// isAdd true leads to ring 0 in both. The caller has to keep isAdd between calls, because in the
// middle rings it alone tells the direction.
int NextRing(Tool3ModeType mode, int cur, int count, bool& isAdd) {
  switch (mode) {
    case Tool3ModeType::TOOL3_MODE1: return cur + 1 >= count ? 0 : cur + 1;
    case Tool3ModeType::TOOL3_MODE2:
      // The outer end is tested first, and the direction is turned before the step is taken, so an
      // end ring is lit once per pass.
      if (cur >= count - 1)
        isAdd = false;
      else if (cur <= 0)
        isAdd = true;
      return isAdd ? cur + 1 : cur - 1;
  }
  return cur;
}

Ref<Tool3Manager> Tool3Manager::Instance() { return SceneSingleton<Tool3Manager>(); }

void Tool3Manager::OnCreate() {
  MessageEventPoolManager::AddMessageListener(this, REQUEST_UPD_VISION_RANGE_S2C,
                                              &Tool3Manager::RequestUpdVisionRangeS2C);
}

// Crosses each mode with each speed row, as the speed table is shared by the modes. The tables are
// rebuilt from nothing, while the current choice is left as it is. Of two rows with the same speed
// the later one stays.
void Tool3Manager::Init() {
  HOTFIX();
  datas.clear();
  const Json modes = BundleManager::Instance()->GetCommonJsonData("Tool3Config", kFolder);
  const Json speeds = BundleManager::Instance()->GetCommonJsonData("Tool3RoundConfig", kFolder);
  for (const Json& mode : modes.is_array() ? modes : Json::array()) {
    auto& bySpeed = datas[static_cast<Tool3ModeType>(TryGetInt(mode, "Mode"))];
    for (const Json& speed : speeds.is_array() ? speeds : Json::array()) {
      Tool3DataConfig data{.Mode = static_cast<Tool3ModeType>(TryGetInt(mode, "Mode")),
                           .ModeName = TryGetString(mode, "ModeName"),
                           .ModeExplain = TryGetString(mode, "ModeExplain"),
                           .Speed = TryGetInt(speed, "Speed"),
                           .Time = TryGetFloat(speed, "Time")};
      data.SpeedDes = SpeedWord(data.Speed);
      bySpeed[data.Speed] = data;
    }
  }
}

// Brings the value into 1 to kSpeeds before the callback runs, so a listener reading GetCurSpeed
// gets the limited value: 9 becomes 5.
void Tool3Manager::SetCurSpeed(int value) {
  curSpeed = std::clamp(value, 1, kSpeeds);
  setSpeedAction();
}

// Stores the count without limiting it. The bounds depend on the mode and are kept by the callers
// and by Tool3::Init.
void Tool3Manager::SetCyl(int _cyl) {
  cyl = _cyl;
  setCylAction();
}

Tool3DataConfig Tool3Manager::GetCurData() const {
  const auto mode = datas.find(curModeType);
  if (mode != datas.end()) {
    if (const auto found = mode->second.find(curSpeed); found != mode->second.end()) return found->second;
  }
  EngineLog::Warning(
      Format("Tool3RoundConfig: no row for mode {0} at speed {1}", static_cast<int>(curModeType), curSpeed));
  // The map is ordered by speed, so this is the row with the lowest speed of the mode. If the mode
  // has no rows at all, the record below carries the default time of one second.
  if (mode != datas.end() && !mode->second.empty()) return mode->second.begin()->second;
  return {.Mode = curModeType, .Speed = curSpeed, .SpeedDes = SpeedWord(curSpeed)};
}

void Tool3Manager::RequestUpdVisionRangeC2S(CRUD cRUD) {
  HOTFIX(cRUD);
  RequestUpdVisionRange_C2S request;
  request.set_crud(cRUD);
  // Only a save carries the choice; other operations send the operation alone.
  if (cRUD == CRUD_SAVE) {
    request.set_roundcount(cyl);
    request.set_speed(curSpeed);
    request.set_mode(static_cast<int>(curModeType));
  }
  MessageProcessor::SendHttpMessage(request, false, MessageProcessor::kUsualLoadingDelay);
}

void Tool3Manager::RequestUpdVisionRangeS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestUpdVisionRange_S2C& reply = msg.requestupdvisionrange();
  // The mode is settled before the ring count, because both bounds of the count depend on it. A
  // reply of mode 2 with one ring ends as mode 2 with two.
  int mode = reply.mode();
  if (!IsMode(mode)) {
    EngineLog::Warning(Format("Tool3Manager: the server's mode {0} is no mode; mode 1 is used", mode));
    mode = 1;
  }
  curModeType = static_cast<Tool3ModeType>(mode);
  cyl = std::clamp(reply.roundcount(), FewestRings(curModeType), MostRings(curModeType));
  if (cyl != reply.roundcount())
    EngineLog::Warning(Format("Tool3Manager: the server's {0} rings are not {1} to {2}; {3} are drawn",
                              reply.roundcount(), FewestRings(curModeType), MostRings(curModeType), cyl));
  curSpeed = reply.speed();
  // The setters are used although the fields are already set, since they run the callbacks that
  // move an open panel's sliders, and SetCurSpeed also limits the speed.
  SetCyl(cyl);
  SetCurSpeed(curSpeed);
  SetCurMode(curModeType);
  if (const Ref<ToolDetailNode> detail = NodeManager::GetNode<ToolDetailNode>()) detail->InitTool3();
}

void Tool3Circle::Init(int index) {
  HOTFIX(index);
  // An index without a picture leaves the sprites of the prefab in place.
  if (index >= 0 && index < std::ssize(circleIcons)) {
    normalIcon->SetSprite(circleIcons[index]);
    selectIcon->SetSprite(circleIcons[index]);
  }
  normal->SetActive(true);
  select->SetActive(false);
}

// Flips both objects, so it turns the light on or off only by what came before. Init must have set
// them to opposite states, and each call that lights a ring needs one that darkens it.
void Tool3Circle::Change() {
  HOTFIX();
  normal->SetActive(!normal->IsActiveSelf());
  select->SetActive(!select->IsActiveSelf());
}

void Tool3Circle::SetRectScale(float scale) { rect->SetLocalScale({scale, scale, 1}); }

void Tool3ChangeBtn::Init() {
  normal->SetActive(true);
  select->SetActive(false);
}

void Tool3ChangeBtn::Change() {
  normal->SetActive(!normal->IsActiveSelf());
  select->SetActive(!select->IsActiveSelf());
}

void Tool3::Init() {
  HOTFIX();
  Tool::Init();
  // The picture stays hidden until the opening animation ends; StartGame shows it then.
  centerIcon->Host()->SetActive(false);
  // Must come before Creat, which hands the chosen index to the rings so that they match the
  // background.
  RandomBg();
  const Ref<Tool3Manager> manager = Tool3Manager::Instance();
  manager->Init();
  modeType = manager->GetCurMode();
  round = manager->GetCyl();
  speed = manager->GetCurSpeed();
  wait = manager->GetCurData().Time;
  // A last check on the count, whichever way it was set, so that PlayAnim can't be led outside the
  // rings.
  if (round < FewestRings(modeType)) {
    EngineLog::Warning(Format("Tool3: {0} rings are too few for mode {1}", round, static_cast<int>(modeType)));
    round = FewestRings(modeType);
  }
  Creat();
}

void Tool3::RandomBg() {
  HOTFIX();
  if (bgs.empty()) return;
  randomIndex = Random::Shared().Range(0, std::ssize(bgs));
  for (int i = 0; i < std::ssize(bgs); ++i) bgs[i]->SetActive(i == randomIndex);
  if (randomIndex < std::ssize(centers)) centerIcon->SetSprite(centers[randomIndex]);
}

// Appends the rings in order of growing scale, which makes position k in the list ring k.
void Tool3::Creat() {
  HOTFIX();
  for (int k = 0; k < round; ++k) {
    const Ref<Tool3Circle> ring = Instantiate(tool3CirclePfb, tool3CircleParent);
    ring->Host()->SetActive(true);
    ring->Init(randomIndex);
    ring->SetRectScale(RingScale(k));
    ring->Host()->SetName(std::to_string(k));
    items.push_back(ring);
  }
}

void Tool3::StartGame() {
  HOTFIX();
  Tool::StartGame();
  // Set before the animation is started, so its end can't be missed. The light begins to move only
  // from this callback.
  mapAnim->lastEndAction = {this, [this] {
                              centerIcon->Host()->SetActive(true);
                              // Two light routines at once would toggle the same rings and leave
                              // them out of step, so an earlier one is stopped first.
                              routine.Stop();
                              routine = StartRoutine(PlayAnim());
                            }};
  mapAnim->PlayAll();
}

// The first ring lights after one wait, not at once. From then on each turn darkens the last ring
// and lights the next.
Routine Tool3::PlayAnim() {
  HOTFIX_ROUTINE();
  cur = -1;
  isAdd = true;
  cur = GetNext();
  int last = -1;
  while (!IsOver()) {
    co_await WaitSeconds(wait);
    // With a single ring in the first mode, last and cur are both 0: the two toggles cancel out
    // and the ring stays lit.
    if (last >= 0) items.at(last)->Change();
    items.at(cur)->Change();
    last = cur;
    cur = GetNext();
  }
}

// Updates isAdd through the reference but not cur; the caller stores the result.
int Tool3::GetNext() {
  HOTFIX_VALUE();
  return NextRing(modeType, cur, static_cast<int>(items.size()), isAdd);
}

void Tool3Panle::Init() {
  HOTFIX();
  const Ref<Tool3Manager> manager = Tool3Manager::Instance();
  for (int i = 0; i < std::ssize(btnChanges); ++i) {
    btnChanges[i]->Init();
    UGUIEventListener::Get(btnChanges[i])->onClick.Set(this, [this, i] { ChangeCurMode(i); });
  }
  // The range is set before the listener is added, so a value moved by the new limit doesn't come
  // back as a choice.
  cylSlider->SetRange(cylSlider->MinValue(), static_cast<float>(MostRings(manager->GetCurMode())));
  cylSlider->onValueChanged.Add(this, &Tool3Panle::SetCylSliderValue);
  speedSlider->onValueChanged.Add(this, &Tool3Panle::SeSpeedValue);
  // The sliders are moved without notice. Otherwise SetCyl would move the slider, the slider would
  // call SetCylSliderValue, and that would call SetCyl again.
  manager->setCylAction = {this, [this] { cylSlider->SetValueWithoutNotify(Tool3Manager::Instance()->GetCyl()); }};
  manager->setSpeedAction = {this,
                             [this] { speedSlider->SetValueWithoutNotify(Tool3Manager::Instance()->GetCurSpeed()); }};
  cylSlider->SetValueWithoutNotify(manager->GetCyl());
  speedSlider->SetValueWithoutNotify(manager->GetCurSpeed());
  // Clears the remembered button, so the call to ChangeCurMode below isn't dropped as a repeat.
  lastIndex = -1;
  // Takes button i to stand for mode i + 1; a mode without a button falls back to the first.
  const int saved = static_cast<int>(manager->GetCurMode()) - 1;
  ChangeCurMode(saved >= 0 && saved < std::ssize(btnChanges) ? saved : 0);
}

void Tool3Panle::ChangeCurMode(int index) {
  HOTFIX(index);
  // The pressed button is the one selected.
  if (index == lastIndex || index < 0 || index >= std::ssize(btnChanges)) return;
  // Change is a toggle, so the old button is flipped back exactly once, and not at all on the
  // first selection.
  if (lastIndex >= 0) btnChanges[lastIndex]->Change();
  btnChanges[index]->Change();
  const Ref<Tool3Manager> manager = Tool3Manager::Instance();
  // The new mode must be stored first, as the limits below are asked for the manager's current
  // mode.
  manager->SetCurMode(btnChanges[index]->modeType);
  // A mode that needs more rings than are chosen takes the fewest it can light.
  if (manager->GetCyl() < FewestRings(manager->GetCurMode())) manager->SetCyl(FewestRings(manager->GetCurMode()));
  // A lower limit takes the count down with it.
  const auto most = static_cast<float>(MostRings(manager->GetCurMode()));
  if (cylSlider->MaxValue() != most) cylSlider->SetRange(cylSlider->MinValue(), most);
  lastIndex = index;
  RefreshView();
}

void Tool3Panle::RefreshView() {
  HOTFIX();
  const Ref<Tool3Manager> manager = Tool3Manager::Instance();
  const Tool3DataConfig data = manager->GetCurData();
  BreatheExplain->SetText(Tr(data.ModeExplain));
  speedDesText->SetText(Format("{0}{1}", data.Time, Tr(kSecondsPerStep)));
  speedTagDesText->SetText(Tr(data.SpeedDes));
  cylTagDesText->SetText(Format("{0}环", manager->GetCyl()));
  cylDesText->SetText(Format("{0}环", manager->GetCyl()));
}

// The fraction is cut off, and SetCyl moves the slider to the whole number through setCylAction:
// 3.7 is kept and shown as 3.
void Tool3Panle::SetCylSliderValue(float value) {
  HOTFIX(value);
  Tool3Manager::Instance()->SetCyl(static_cast<int>(value));
  RefreshView();
}

void Tool3Panle::SeSpeedValue(float value) {
  HOTFIX(value);
  Tool3Manager::Instance()->SetCurSpeed(static_cast<int>(value));
  RefreshView();
}

}  // namespace Games
