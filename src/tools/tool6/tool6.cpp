/*
 * Runs a drill in which a highlight moves along a row of words at a set pace, together with the
 * settings panel that chooses the line of words and the pace. The two sides meet in ToolManager's
 * param map: the panel writes line and speed there, and the run screen reads them in Init and
 * writes speed back when its buttons change it. The server's saved choice comes in through Select,
 * and Set sends the map's current values out. Init has to run before StartGame, because it picks
 * the words and hides the row that StartGame shows.
 */
#include "tools/tool6/tool6.h"

#include "core/assets/multilingual_manager.h"
#include "core/controls/ugui_event_listener.h"
#include "core/screens/node_manager.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "tools/tool_detail_node.h"
#include "tools/tool_node.h"
#include "util/json_utils.h"

using namespace protocol;

REFLECT(Games::Tool6Item, HotFixBaseInheritMono, uneven, even, center, unevenCenter, unevenText, evenText, defaultColor,
        selectColor)
REFLECT(Games::Tool6, Games::Tool, defaultColor, tool6Items, root, speedDes, addBtn, reduceBtn, BeginTrain)
REFLECT(Games::Tool6Panl, HotFixBaseInheritMono, lineSlider, speedSlider, lineDes, speedDes, speed, BreatheExplain,
        SpeedChange, LineChange)

namespace Games {
namespace {

constexpr int kAsks = 1, kStores = 2;
constexpr int kDefaultLine = 5, kFastestPace = 1;
// One pace step is a quarter of a second, so a larger speed number means slower jumps: 1 gives
// 0.25 seconds and 8 gives 2 seconds.
constexpr float kPaceSeconds = 0.25f, kPlainSize = 55, kMarkedSize = 60;
constexpr const char *kLineKey = "Tool6LineNum", *kSpeedKey = "Tool6Speed";
constexpr std::array kPaceWords = {"快", "较快", "中等", "较慢", "慢"};

// Null when the detail screen is not there or shows another tool's panel, so callers test the
// result before using it.
Ref<Tool6Panl> DetailPanel() {
  const Ref<ToolDetailNode> detail = NodeManager::GetNode<ToolDetailNode>();
  return detail ? detail->FixationPanel() : nullptr;
}

// Empty pieces are dropped, so a doubled or trailing separator adds no blank entry: "a,,b," cut at
// "," gives a and b.
std::vector<std::string> Pieces(const std::string& text, std::string_view separator) {
  std::vector<std::string> pieces;
  for (std::string& piece : Split(text, separator)) {
    if (!piece.empty()) pieces.push_back(std::move(piece));
  }
  return pieces;
}

}  // namespace

// Only the groups are cut apart here; Next cuts a group into words when it draws it.
FixationWords::FixationWords(const std::string& data) : noUse(Pieces(data, ";")) {}

// Hands out the current group's words in order and draws a new group when they run out. With
// "a,b;c" a pass gives either a, b, c or c, a, b.
std::string FixationWords::Next(Random& random) {
  if (curindex >= str.size()) {
    // When every group has been drawn, the used ones go back and a new pass begins. The group that
    // ended one pass may therefore also open the next.
    if (noUse.empty()) {
      noUse.insert(noUse.end(), Use.begin(), Use.end());
      Use.clear();
    }
    if (noUse.empty()) return "";
    const auto group = noUse.begin() + random.Range(0, std::ssize(noUse));
    str = Pieces(*group, ",");
    // The group's words are already copied into str, so its text can be moved to Use before the
    // emptied slot is erased.
    Use.push_back(std::move(*group));
    noUse.erase(group);
    curindex = 0;
    // A group made only of commas has no words. It yields one blank, and the next call draws
    // another group.
    if (str.empty()) return "";
  }
  return str[curindex++];
}

// Truncation gives the first four words a quarter of the range each and leaves the last for the
// very end: 0.5 gives index 2, 0.99 gives 3, and only 1.0 reaches 4. The clamp keeps values
// outside 0 to 1 on the end words.
std::string PaceWord(float normalized) {
  const int index = static_cast<int>(normalized * 4);
  return kPaceWords.at(std::clamp(index, 0, static_cast<int>(kPaceWords.size()) - 1));
}

void Tool6Item::Init(const std::string& str) {
  HOTFIX(str);
  // The middle is found by counting UTF-16 units, because in UTF-8 one Chinese character takes
  // several bytes and a cut could fall inside it.
  const std::u16string word = Utf::ToUtf16(str);
  const size_t length = word.size();
  const bool isOdd = length % 2 == 1;
  uneven->SetActive(isOdd);
  unevenCenter->Host()->SetActive(isOdd);
  even->SetActive(!isOdd);
  unevenText->SetText(str);
  // For five characters length / 2 is 2, so the third is the centre; for four, the halves are
  // characters 1 to 2 and 3 to 4. An empty word counts as even and gives two empty halves.
  unevenCenter->SetText(word.substr(length / 2, isOdd ? 1 : 0));
  evenText.at(0)->SetText(word.substr(0, length / 2));
  evenText.at(1)->SetText(word.substr(length / 2, length / 2));
  for (const Ref<Text>& label : {evenText.at(0), evenText.at(1), unevenText}) {
    label->SetFontSize(kPlainSize);
    label->SetBold(false);
  }
  unevenCenter->SetFontSize(kMarkedSize);
  unevenCenter->SetBold(false);
}

// For an odd-length word the colour goes to the whole word and the size change to its centre
// character; for an even one both halves take both.
void Tool6Item::Select(bool isSelect) {
  HOTFIX(isSelect);
  for (const Ref<Text>& label : {evenText.at(0), evenText.at(1), unevenCenter})
    label->SetFontSize(isSelect ? kMarkedSize : kPlainSize);
  for (const Ref<Text>& label : {unevenText, evenText.at(0), evenText.at(1)})
    label->SetColor(isSelect ? selectColor : defaultColor);
  center->SetActive(isSelect);
}

void Tool6::Init() {
  HOTFIX();
  Tool::Init();
  const Ref<ToolManager> manager = ToolManager::Instance();
  line = manager->Param(kLineKey, kDefaultLine);
  // The pace is held to the range that the two buttons keep. The line is not clamped, and one
  // without a row leads to the warning below.
  speed = std::clamp(manager->Param(kSpeedKey, kFastestPace), kFastestPace, kSlowestPace);
  ShowPace();
  root->SetActive(false);
  const Ref<ToolNode> screen = RunScreen();
  // The chrome takes the tool's colour; each part keeps its own opacity, so the plates stay pale.
  const auto recolour = [this](const Ref<Graphic>& graphic) {
    graphic->SetColor(defaultColor.WithAlpha(graphic->GetColor().a));
  };
  recolour(screen->textStartGame);
  recolour(screen->TimeText);
  for (const Ref<Image>& image : screen->Clock->GetComponentsInChildren<Image>()) recolour(image);
  for (const Ref<Text>& label : screen->Countdown()->GetComponentsInChildren<Text>(Search::IncludeInactive))
    recolour(label);
  for (const Ref<Image>& image : screen->btnAudio->GetComponentsInChildren<Image>()) recolour(image);

  const Json table = GetJsonData("Tool6DataConfig");
  // A table that is not an array counts as having no rows. The first row whose Number equals the
  // line supplies the words.
  for (const Json& row : table.is_array() ? table : Json::array()) {
    if (TryGetInt(row, "Number", -1) != line) continue;
    words.emplace(TryGetString(row, "Data"));
    break;
  }
  // The drill still runs in this case, with blank places.
  if (!words || words->IsEmpty()) EngineLog::Warning(Format("Tool6DataConfig: no words for line {0}", line));
  UGUIEventListener::Get(addBtn)->onClick.Set(this, &Tool6::AddBtnClick);
  UGUIEventListener::Get(reduceBtn)->onClick.Set(this, &Tool6::ReduceBtnClick);
}

void Tool6::ShowPace() { speedDes->SetText(Format("{0}秒/每跳", speed * kPaceSeconds)); }

void Tool6::StartGame() {
  HOTFIX();
  Tool::StartGame();
  // The count has to be back at 0 before the routine starts, since place 0 is what triggers the
  // first filling of the row.
  curIndex = 0;
  routine = StartRoutine(BeginTrain());
  root->SetActive(true);
}

// Loops until OnDestroyImpl stops the routine. With three places, counts 0, 1 and 2 light them in
// turn, and count 3 is place 0 again, which first refills the whole row.
Routine Tool6::BeginTrain() {
  HOTFIX_ROUTINE();
  const int places = static_cast<int>(tool6Items.size());
  // Without places the remainder below would divide by zero.
  if (places == 0) co_return;
  while (true) {
    const int place = curIndex % places;
    if (place == 0) SetText();
    tool6Items[place]->Select(true);
    // The speed is read afresh at each step, so a button press takes effect from the next jump,
    // not the current one.
    co_await WaitSeconds(speed * kPaceSeconds);
    tool6Items[place]->Select(false);
    ++curIndex;
  }
}

void Tool6::SetText() {
  HOTFIX();
  for (const Ref<Tool6Item>& place : tool6Items) place->Init(words ? words->Next(Random::Shared()) : "");
}

// Adding a step slows the drill, up to 2 seconds a jump. The map is written before Reflush,
// because the panel takes the new pace from there.
void Tool6::AddBtnClick() {
  HOTFIX();
  if (speed >= kSlowestPace) return;
  ++speed;
  ShowPace();
  ToolManager::Instance()->param[kSpeedKey] = speed;
  if (const Ref<Tool6Panl> panel = DetailPanel()) panel->Reflush();
}

void Tool6::ReduceBtnClick() {
  HOTFIX();
  if (speed <= kFastestPace) return;
  --speed;
  ShowPace();
  ToolManager::Instance()->param[kSpeedKey] = speed;
  if (const Ref<Tool6Panl> panel = DetailPanel()) panel->Reflush();
}

void Tool6::OnDestroyImpl() {
  HOTFIX();
  Tool::OnDestroyImpl();
  routine.Stop();
  // Set reads the map, not this object, so the final pace has to be in it first. If the panel is
  // gone, nothing is sent.
  ToolManager::Instance()->param[kSpeedKey] = speed;
  if (const Ref<Tool6Panl> panel = DetailPanel()) panel->Set();
}

void Tool6Panl::Init(const Json& rows) {
  HOTFIX(rows);
  // Registered before the request at the end goes out, so that the reply finds its listener.
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_FACE_EYES_STOP_TOOL_S2C, &Tool6Panl::Select);
  const Ref<ToolManager> manager = ToolManager::Instance();
  // The defaults go into the map at once, so a run started before the reply arrives still has a
  // line and a pace.
  manager->param[kLineKey] = kDefaultLine;
  manager->param[kSpeedKey] = kFastestPace;
  lineSlider->onValueChanged.Add(this, &Tool6Panl::LineChange);
  speedSlider->onValueChanged.Add(this, &Tool6Panl::SpeedChange);
  BreatheExplain->SetText(rows.is_array() && !rows.empty() ? Tr(TryGetString(rows.front(), "ModeExplain")) : "");
  lineSlider->SetValue(kDefaultLine);
  speedSlider->SetValue(kFastestPace);
  // Called directly so that the labels are filled even if setting a slider to the value it already
  // has reports no change.
  LineChange(lineSlider->GetValue());
  SpeedChange(speedSlider->GetValue());
  RequestUserFaceEyesStopTool_C2S request;
  request.set_operatetype(kAsks);
  MessageProcessor::SendHttpMessage(request);
}

void Tool6Panl::Select(const Msg_S2C& obj) {
  HOTFIX(obj);
  const FaceEyesStop& saved = obj.requestuserfaceeyesstoptool().faceeyesstop();
  speedSlider->SetValue(static_cast<float>(saved.speed()));
  lineSlider->SetValue(static_cast<float>(saved.wordcount()));
  // The sliders keep to their ranges; what reaches the tool must too, or it would find no words.
  const Ref<ToolManager> manager = ToolManager::Instance();
  manager->param[kLineKey] = static_cast<int>(lineSlider->GetValue());
  manager->param[kSpeedKey] = static_cast<int>(speedSlider->GetValue());
}

// The value counts pace steps: 3 is shown as 0.75 seconds. The pace word comes from the slider's
// relative position instead, so it follows the slider's own range.
void Tool6Panl::SpeedChange(float value) {
  HOTFIX(value);
  ToolManager::Instance()->param[kSpeedKey] = static_cast<int>(value);
  speedDes->SetText(Format("{0}秒/<size=25><color=#616161>每跳</color></size>", value * kPaceSeconds));
  speed->SetText(PaceWord(speedSlider->NormalizedValue()));
}

void Tool6Panl::LineChange(float value) {
  HOTFIX(value);
  ToolManager::Instance()->param[kLineKey] = static_cast<int>(value);
  lineDes->SetText(std::to_string(static_cast<int>(value)));
}

void Tool6Panl::Reflush() {
  HOTFIX();
  speedSlider->SetValue(static_cast<float>(ToolManager::Instance()->Param(kSpeedKey, kFastestPace)));
}

// Sends what the map holds, not what the sliders show, so a pace changed during a run is included.
void Tool6Panl::Set() {
  HOTFIX();
  const Ref<ToolManager> manager = ToolManager::Instance();
  RequestUserFaceEyesStopTool_C2S request;
  request.set_operatetype(kStores);
  request.mutable_faceeyesstop()->set_wordcount(manager->Param(kLineKey, kDefaultLine));
  request.mutable_faceeyesstop()->set_speed(manager->Param(kSpeedKey, kFastestPace));
  MessageProcessor::SendHttpMessage(request);
}

}  // namespace Games
