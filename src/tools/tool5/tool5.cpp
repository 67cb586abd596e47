/*
 * Flashes marks to a steady beat and lets the user set the model and the beats per minute. The
 * choice lives in the parameters of ToolManager, where the settings controls write it and the run,
 * the detail panel and the save request read it. Tool5Settings serves both the run screen and the
 * detail panel. Reflush copies the choice and starts the flashing routine, and Save ends it and
 * has the detail panel send the choice to the server.
 */
#include "tools/tool5/tool5.h"

#include "core/assets/bundle_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/controls/ugui_event_listener.h"
#include "core/media/audio_manager.h"
#include "core/screens/node_manager.h"
#include "core/screens/secondary_window.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/mesh_effects.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "tools/tool_detail_node.h"
#include "tools/tool_node.h"
#include "util/json_utils.h"
#include "zorl/core/random_enumerable.h"

using namespace protocol;

REFLECT(Games::Tool5Settings, HotFixBaseInheritMono, slider, sliderDes, model, buttons, texts, dropDown, icon, modelDes,
        normalColor, selectColor, SetAnim, ValueChange)
REFLECT(Games::Tool5Item, HotFixBaseInheritMono, color, show)
REFLECT(Games::Tool5, Games::Tool, mains, tool5Items, SettingPanl, SettingBtn, SaveBtn, colors, change, settings,
        showImage, sprites, words, ReflushItem)
REFLECT(Games::Tool5Panle, HotFixBaseInheritMono, settings, BreatheExplain)

namespace Games {
namespace {

constexpr int kAsks = 1, kStores = 2;
// The marks of all models lie in one list, four to a model: model 0 has 0 to 3, model 1 has 4 to
// 7.
constexpr int kMarksPerModel = 4, kWords = 4;
constexpr float kLitShare = 0.2f, kSecondsPerMinute = 60;
constexpr const char *kModelKey = "Tool5modelId", *kSpeedKey = "Tool5speed", *kBeatSound = "Sound501";

// Gives null when there is no detail screen, so callers test the result before use.
Ref<Tool5Panle> DetailPanel() {
  const Ref<ToolDetailNode> detail = NodeManager::GetNode<ToolDetailNode>();
  return detail ? detail->FlashPanel() : nullptr;
}

}  // namespace

std::pair<float, float> FlashBeat(int speed) {
  const float beat = kSecondsPerMinute / static_cast<float>(speed > 0 ? speed : kDefaultFlashSpeed);
  return {beat * kLitShare, beat * (1 - kLitShare)};
}

void Tool5Settings::Bind(Callback<int> onModel) {
  HOTFIX(onModel);
  modelChosen = std::move(onModel);
  slider->onValueChanged.Add(this, &Tool5Settings::ValueChange);
  for (int i = 0; i < std::ssize(buttons); ++i)
    UGUIEventListener::Get(buttons[i])->onClick.Set(this, [this, i] { SetTextModel(i); });
  UGUIEventListener::Get(model)->onClick.Set(this, &Tool5Settings::SetAnim);
  // Starts the list closed, so the colour and rotation of the icon agree with it from the first
  // toggle on.
  HideDropDown();
}

// Only displays: the slider is set without notice, so neither the parameters nor the chosen
// callback are touched. A model without a text leaves the previous description standing.
void Tool5Settings::Show(int modelId, int speed) {
  HOTFIX(modelId, speed);
  slider->SetValueWithoutNotify(static_cast<float>(speed));
  // Read back from the slider, so the number agrees with the position the slider really holds.
  sliderDes->SetText(std::to_string(static_cast<int>(slider->GetValue())));
  if (modelId >= 0 && modelId < std::ssize(texts)) modelDes->SetText(texts[modelId]->GetText());
}

void Tool5Settings::SetAnim() {
  HOTFIX();
  const bool shows = !dropDown->IsActiveSelf();
  dropDown->SetActive(shows);
  icon->SetColor(shows ? selectColor : normalColor);
  icon->Host()->SetRotation(shows ? 180 : 0);
}

void Tool5Settings::HideDropDown() {
  dropDown->SetActive(false);
  icon->SetColor(normalColor);
  icon->Host()->SetRotation(0);
}

void Tool5Settings::SetTextModel(int i) {
  HOTFIX(i);
  modelDes->SetText(texts.at(i)->GetText());
  // Stored before the callback runs, so whoever is told of the choice finds it in the parameters
  // already.
  ToolManager::Instance()->param[kModelKey] = i;
  HideDropDown();
  modelChosen(i);
}

// Stores the speed at each move of the slider. A running flash goes on at the speed Reflush copied
// and takes the new one at the next start.
void Tool5Settings::ValueChange(float value) {
  HOTFIX(value);
  const int speed = static_cast<int>(value);
  sliderDes->SetText(std::to_string(speed));
  ToolManager::Instance()->param[kSpeedKey] = speed;
}

void Tool5Item::SetDefault() { show->SetActive(false); }

void Tool5Item::Light(bool isOn) { show->SetActive(isOn); }

void Tool5Item::SetColors(Color left, Color right) { color->SetColors(left, right); }

// Accepts a model only if its full group of four marks and its display both exist. With 8 marks,
// model 1 passes as 2 * 4 is not above 8, while model 2 would need 12 and falls back to 0. The
// stored parameter is left unchanged.
int Tool5::ModelId() const {
  const int id = ToolManager::Instance()->Param(kModelKey, 0);
  if (id >= 0 && (id + 1) * kMarksPerModel <= std::ssize(tool5Items) && id < std::ssize(mains)) return id;
  EngineLog::Warning(Format("Tool5: model {0} has no marks; model 0 flashes", id));
  return 0;
}

void Tool5::Init() {
  HOTFIX();
  Tool::Init();
  SettingBtn->SetActive(false);
  const Ref<ToolNode> screen = RunScreen();
  // The panel moves under the run screen first, because the position and size set next are
  // relative to the parent. As last sibling it is drawn over the rest.
  SettingPanl->Host()->SetParent(screen->main);
  SettingPanl->Host()->SetAnchoredPosition({0, 0});
  SettingPanl->Host()->SetSizeDelta({0, 0});
  SettingPanl->Host()->SetScale(1);
  SettingPanl->Host()->SetAsLastSibling();
  lists = BundleManager::Instance()->GetCommonJsonData("Tool5DataConfig", "UIResources/Tool/Tool5");
  screen->Clock->SetActive(false);
  screen->btnAudio->SetActive(false);
  screen->Time->SetActive(false);
  // Flashing starts from the screen's start action, not from Init, which leaves the displays
  // hidden.
  screen->startAction = {this, [this] { Reflush(); }};
  UGUIEventListener::Get(SettingBtn)->onClick.Set(this, [this] { SettingPanl->Host()->SetActive(true); });
  UGUIEventListener::Get(SaveBtn)->onClick.Set(this, &Tool5::Save);
  for (const Ref<SceneObject>& button : change) UGUIEventListener::Get(button)->onClick.Set(this, &Tool5::Draw);
  // The word list has to be loaded by now, since Draw picks from it.
  Draw();
  settings->Bind({});
  settings->Show(ModelId(), ToolManager::Instance()->Param(kSpeedKey, kDefaultFlashSpeed));
  for (const Ref<SceneObject>& display : mains) display->SetActive(false);
}

void Tool5::Draw() {
  HOTFIX();
  if (!sprites.empty()) showImage->SetSprite(Zorl::UnityCoreModule::ZorlEnumerable::Random(sprites));
  // Row numbers are drawn instead of the rows themselves, so no JSON is copied for the pick.
  std::vector<int> rows;
  for (int i = 0; i < std::ssize(lists); ++i) rows.push_back(i);
  // With too few rows the words on show stay, though the picture has already been changed.
  if (rows.size() < kWords) {
    EngineLog::Warning("Tool5DataConfig: fewer than four words");
    return;
  }
  const auto picked = Zorl::UnityCoreModule::ZorlEnumerable::TakeRandom(rows, kWords);
  int place = 0;
  for (const int row : picked) words.at(place++)->SetText(TryGetString(lists.at(row), "Data"));
}

void Tool5::Reflush() {
  HOTFIX();
  const Ref<ToolManager> manager = ToolManager::Instance();
  // Model and speed are fixed here for the whole run, so later changes to the parameters can't
  // move the routine to other marks midway.
  modelid = ModelId();
  speed = manager->Param(kSpeedKey, kDefaultFlashSpeed);
  if (speed <= 0) speed = kDefaultFlashSpeed;
  // Must be set before the routine starts, which leaves at its first check otherwise.
  isPlaying = true;
  SettingBtn->SetActive(true);
  if (const Ref<Tool5Panle> panel = DetailPanel()) panel->Reflush();
  // After a quick save and restart the old routine may still be in a wait. It would find isPlaying
  // true again and flash beside the new one.
  beat.Stop();
  beat = StartRoutine(ReflushItem());
  mains.at(modelid)->SetActive(true);
  RunScreen()->btnAudio->SetActive(true);
}

Routine Tool5::ReflushItem() {
  HOTFIX_ROUTINE();
  // Colours are used in twos, pair p being entries 2p and 2p + 1. The lower bound of 1 keeps the
  // range from being empty; with fewer than two colours the test in the loop then leaves the marks
  // as they are.
  const int pair = Random::Shared().Range(0, std::max(1, static_cast<int>(colors.size()) / 2));
  for (const Ref<Tool5Item>& mark : tool5Items) {
    // Also darkens a mark that an earlier run left lit when it was ended during the lit part of a
    // beat.
    mark->SetDefault();
    if (2 * pair + 1 < std::ssize(colors)) mark->SetColors(colors[2 * pair], colors[2 * pair + 1]);
  }
  const auto [lit, dark] = FlashBeat(speed);
  for (size_t i = 0;; ++i) {
    if (i == kFlashPattern.size()) i = 0;
    if (!isPlaying) co_return;
    // The pattern holds places within a group, and the offset moves them to the chosen model:
    // place 2 of model 1 is mark 6.
    const Ref<Tool5Item>& mark = tool5Items.at(kFlashPattern[i] + kMarksPerModel * modelid);
    mark->Light(true);
    AudioManager::Instance()->PlayTempSound(kBeatSound);
    co_await WaitSeconds(lit);
    // Save may have come during the wait, so the flag is checked after it; the check at the top of
    // the loop covers the dark wait.
    if (!isPlaying) co_return;
    mark->Light(false);
    co_await WaitSeconds(dark);
  }
}

void Tool5::Save() {
  HOTFIX();
  SettingPanl->Close();
  for (const Ref<SceneObject>& display : mains) display->SetActive(false);
  // The routine isn't stopped here but leaves by itself at its next check of this flag.
  isPlaying = false;
  // The detail panel does the sending, so without a detail screen nothing goes to the server.
  if (const Ref<Tool5Panle> panel = DetailPanel()) panel->Set();
  const Ref<ToolNode> screen = RunScreen();
  screen->btnStartGame->SetActive(true);
  SettingBtn->SetActive(false);
  screen->btnAudio->SetActive(false);
}

void Tool5Panle::Init(const Json& rows) {
  HOTFIX(rows);
  // Listens before the request at the end is sent, so the reply finds its receiver.
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_AMORTIZATION_FLASH_TOOL_S2C, &Tool5Panle::Select);
  const Ref<ToolManager> manager = ToolManager::Instance();
  // Defaults go in first, so a run started before the reply arrives has a valid model and speed.
  manager->param[kModelKey] = 0;
  manager->param[kSpeedKey] = kDefaultFlashSpeed;
  strs.clear();
  // The position of a row is the model number under which Explain looks it up, so the order of the
  // rows matters.
  for (const Json& row : rows.is_array() ? rows : Json::array()) strs.push_back(TryGetString(row, "ModeExplain"));
  settings->Bind({this, [this](int i) { Explain(i); }});
  settings->Show(0, kDefaultFlashSpeed);
  Explain(0);
  RequestUserAmortizationFlashTool_C2S request;
  request.set_operatetype(kAsks);
  MessageProcessor::SendHttpMessage(request);
}

void Tool5Panle::Explain(int modelId) {
  // A model without a row blanks the text, so the explanation of another model doesn't stay on
  // show.
  BreatheExplain->SetText(modelId >= 0 && modelId < std::ssize(strs) ? Tr(strs[modelId]) : "");
}

void Tool5Panle::Select(const Msg_S2C& obj) {
  HOTFIX(obj);
  const AmortizationFlash& saved = obj.requestuseramortizationflashtool().amortizationflash();
  // Zero counts as nothing saved and becomes the default.
  const int speed = saved.speed() == 0 ? kDefaultFlashSpeed : saved.speed();
  int modelId = saved.modelid();
  if (modelId < 0 || modelId >= settings->ModelCount()) {
    EngineLog::Warning(Format("Tool5Panle: the server's model {0} is not one of {1}", modelId, settings->ModelCount()));
    modelId = 0;
  }
  settings->Show(modelId, speed);
  Explain(modelId);
  const Ref<ToolManager> manager = ToolManager::Instance();
  // Show doesn't write the parameters, so the checked values are stored here for the run and for
  // the next save.
  manager->param[kModelKey] = modelId;
  manager->param[kSpeedKey] = speed;
}

// Sends what the parameters hold, not what the controls show, so choices made on the run screen
// are included.
void Tool5Panle::Set() {
  HOTFIX();
  settings->HideDropDown();
  const Ref<ToolManager> manager = ToolManager::Instance();
  RequestUserAmortizationFlashTool_C2S request;
  request.set_operatetype(kStores);
  request.mutable_amortizationflash()->set_modelid(manager->Param(kModelKey, 0));
  request.mutable_amortizationflash()->set_speed(manager->Param(kSpeedKey, kDefaultFlashSpeed));
  MessageProcessor::SendHttpMessage(request);
}

void Tool5Panle::Reflush() {
  HOTFIX();
  const Ref<ToolManager> manager = ToolManager::Instance();
  settings->Show(manager->Param(kModelKey, 0), manager->Param(kSpeedKey, kDefaultFlashSpeed));
}

}  // namespace Games
