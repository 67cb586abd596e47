/*
 * Runs one exercise tool at a time, looks tools up in the tool table, and holds what passes
 * between the detail screen, the run screen and the tool. `Tool`'s static functions keep nothing
 * themselves but go through the `ToolManager` singleton. `ToolManager::ToolId` must be set before
 * `StartTool`, which removes the old tool, opens the screen and creates the new one; `OnDestroy`
 * undoes the run. The manager also keeps the server's answer about the breathing drill and decides
 * with it whether the drill comes before the day's first task.
 */
#include "tools/tool.h"

#include "core/assets/bundle_manager.h"
#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/media/audio_manager.h"
#include "core/misc_utils.h"
#include "core/platform/native_music_tools.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/io/prefs.h"
#include "engine/reflect/type_info.h"
#include "engine/scene/scene.h"
#include "engine/templates/templates.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "net/oss_utils.h"
#include "tools/tool_item.h"
#include "tools/tool_node.h"
#include "util/json_utils.h"

REFLECT(Games::Tool, HotFixBaseInheritMono, ToolID)
REFLECT(Games::ToolManager, HotFixBaseInheritMono)

namespace Games {
namespace {

constexpr const char* kToolTable = "toolconfig";
// `ToolIDs` tries the ids from 1 up to this one, so a tool with a higher id is not listed until
// this is raised.
constexpr int kHighestToolId = 9;
/// The colour of a row whose own does not parse.
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};

constexpr int kAsksServer = 1, kBreathingTool = 1;

/// The day on which this user last did the breathing task.
std::string BreathingDayKey() { return "ToolBreathingDay" + UserInfoModel::Instance()->UserId(); }

std::string ToolFolder(int toolId) { return Format("UIResources/Tool/Tool{0}", toolId); }

// An empty field gives an empty list, so a tool whose three music fields are all empty has no
// tracks.
std::vector<std::string> ListOf(const std::string& text) {
  return text.empty() ? std::vector<std::string>{} : Split(text, ",");
}

/// An address without a scheme lies in the object store.
std::string Resolve(const std::string& address) {
  return Contains(address, "://") ? address : OSSUtils::OssRootUrl() + address;
}

}  // namespace

ToolConfig::ToolConfig(const Json& row)
    : ToolID(TryGetInt(row, "ToolID")),
      ToolName(TryGetString(row, "ToolName")),
      ToolDisplaySpriteFileName(TryGetString(row, "ToolDisplaySpriteFileName")),
      ToolTopBgColor(Color::Parse(TryGetString(row, "GameBackgroundColor")).value_or(kGrey)),
      ToolDescription(TryGetString(row, "ToolDescription")),
      ToolModeTxt(TryGetString(row, "ToolModeTxt")),
      BackgroundMusicName(TryGetString(row, "BackgroundMusicName")),
      BackgroundMusic(TryGetString(row, "BackgroundMusic")),
      BackgroundMusicLanguage(TryGetString(row, "BackgroundMusicLanguage")) {}

// Pairs the entries by position: names "a,b", addresses "x,y" and titles "t,u" give {a, x, t} and
// {b, y, u}. The lengths are compared first, since the loop counts by the names and indexes the
// other two lists unchecked.
std::vector<ToolConfig::Track> ToolConfig::Tracks() const {
  const std::vector<std::string> names = ListOf(BackgroundMusicName), addresses = ListOf(BackgroundMusic),
                                 titles = ListOf(BackgroundMusicLanguage);
  if (addresses.size() != names.size() || titles.size() != names.size())
    throw std::runtime_error(Format("tool {0}: the three music lists differ in length", ToolID));
  std::vector<Track> tracks;
  for (size_t i = 0; i < names.size(); ++i) tracks.push_back({names[i], addresses[i], titles[i]});
  return tracks;
}

ToolModelConfig::ToolModelConfig(const Json& row)
    : Mode(TryGetInt(row, "Mode")),
      BreatheName(TryGetString(row, "BreatheName")),
      BreatheTitle(TryGetString(row, "BreatheTitle")),
      BreatheExplain(TryGetString(row, "BreatheExplain")) {}

void Tool::StartTool() {
  HOTFIX_STATIC();
  const Ref<ToolManager> manager = ToolManager::Instance();
  if (manager->current) manager->current->Host()->Destroy();

  const Ref<ToolNode> node = NodeManager::OpenNode<ToolNode>();
  // The screen is recorded before the tool's `Init` runs, because `ToolManager::StartGame` drops
  // the start action when `toolNode` is null.
  manager->toolNode = node;
  if (!node) return;
  const int toolId = manager->ToolId;
  // The manager holds this bundle during the run; the tool's `OnDestroy` lets it go.
  manager->spriteAssetBundle = BundleManager::Instance()->GetSpriteBundle("DefaultLoad", ToolFolder(toolId));
  const Ref<SceneObject> instance =
      Templates::Instantiate(Format("{0}/Prefab/Tool{1}", ToolFolder(toolId), toolId), node->ToolContainer);
  instance->SetLocalScale(Vec3(1));
  instance->SetAnchors({0, 0}, {1, 1});
  instance->SetAnchoredPosition({0, 0});
  instance->SetSizeDelta({0, 0});
  manager->current = instance->GetComponent<Tool>();
  if (manager->current) manager->current->Init();
}

void Tool::StaticInit() {
  HOTFIX_STATIC();
  ToolManager::Instance()->toolDisplayAssetBundle = BundleManager::Instance()->GetSpriteBundle("ToolDisPlay");
}

std::optional<ToolConfig> Tool::GetToolConfig(int toolId) {
  HOTFIX_STATIC_VALUE(toolId);
  const Json& table = CommonConfigManager::GetCacheData(kToolTable);
  if (!table.is_array()) return std::nullopt;
  std::optional<ToolConfig> found;
  // The loop goes on after a match because one row that is not an object makes the whole look-up
  // fail, wherever it stands. Of two rows with the same id the first wins.
  for (const Json& row : table) {
    if (!row.is_object()) return std::nullopt;
    if (!found && TryGetInt(row, "ToolID") == toolId) found.emplace(row);
  }
  return found;
}

std::string Tool::GetToolName(int toolID) {
  const auto config = GetToolConfig(toolID);
  return config ? Tr(config->ToolName) : "";
}

Color Tool::GetGameBackgroundFillColorForGameDetailNode(int toolID) {
  const auto config = GetToolConfig(toolID);
  return config ? config->ToolTopBgColor : Color::White();
}

SpritePtr Tool::GetToolIcon(int toolID) {
  const auto config = GetToolConfig(toolID);
  if (!config) return nullptr;
  return BundleManager::Instance()->GetSprite(ToLower(config->ToolDisplaySpriteFileName), DisplayBundle());
}

SpritePtr Tool::GetToolBgIcon(int toolID) {
  return BundleManager::Instance()->GetSprite(ToLower(Format("Tool{0}BG", toolID)), DisplayBundle());
}

const BundlePtr& Tool::DisplayBundle() {
  if (!ToolManager::Instance()->toolDisplayAssetBundle) StaticInit();
  return ToolManager::Instance()->toolDisplayAssetBundle;
}

std::vector<int> Tool::ToolIDs() {
  std::vector<int> ids;
  for (int id = 1; id <= kHighestToolId; ++id) {
    // An id counts when a reflected type of that name exists and derives from `Tool`; gaps in the
    // numbering are passed over.
    const TypeInfo* type = TypeInfo::Find(Format("Games::Tool{0}", id));
    if (type && type->Is(StaticType())) ids.push_back(id);
  }
  return ids;
}

Ref<Tool> Tool::Current() { return ToolManager::Instance()->current; }

std::shared_ptr<const Games::ToolModelConfig> Tool::ToolModelConfig() {
  return ToolManager::Instance()->toolModelConfig;
}

void Tool::SetToolModelConfig(std::shared_ptr<const Games::ToolModelConfig> config) {
  ToolManager::Instance()->toolModelConfig = std::move(config);
}

Ref<ToolNode> Tool::RunScreen() { return ToolManager::Instance()->toolNode; }

void Tool::Init() {
  HOTFIX();
  ToolManager::Instance()->StartGame({this, [this] { StartGame(); }});
}

// Cuts the key at its first dot, so "Tool1Config.json" and "Tool1Config" name the same table. An
// empty table becomes null, so a caller's array test covers it too.
Json Tool::GetJsonData(const std::string& key) const {
  HOTFIX_VALUE(key);
  const std::string name = key.substr(0, key.find('.'));
  Json table = BundleManager::Instance()->GetCommonJsonData(name, ToolFolder(ToolID));
  return table.empty() ? Json() : table;
}

// `OnDestroyImpl` comes first, while the tool's bundle is still held; then `isOver` tells the
// loops to end. When the engine is quitting nothing is put back.
void Tool::OnDestroy() {
  if (Engine::IsQuitting()) return;
  OnDestroyImpl();
  isOver = true;
  StopAllRoutines();
  const Ref<ToolManager> manager = ToolManager::Instance();
  manager->spriteAssetBundle.reset();
  // Only the registered tool clears the pointer, so a tool that goes late cannot erase its
  // successor.
  if (manager->current.Get() == this) manager->current = nullptr;
}

Ref<ToolManager> ToolManager::Instance() { return SceneSingleton<ToolManager>(); }

void ToolManager::OnCreate() {
  MessageRoutes::ReplyTo(protocol::REQUEST_USER_TASK_BREATH_TOOL_S2C).Add(this, &ToolManager::OnBreathTool);
  // A failed request clears only the flag: the answer stays unknown, and the next `AskBreathTool`
  // sends again.
  MessageRoutes::ResultOf(protocol::REQUEST_USER_TASK_BREATH_TOOL_C2S).failed.Add(this, [this] { isAsking = false; });
}

void ToolManager::OnBreathTool(const protocol::Msg_S2C& msg) {
  breathTool = msg.requestusertaskbreathtool().breathtool();
  isAsking = false;
}

// `std::exchange` sets the flag in the same step that tests it, so the first caller sends and
// later ones return until a reply or a failure clears it.
void ToolManager::AskBreathTool() {
  // Every tile of the tool list asks as it shows: one question is enough for them all.
  if (breathTool || std::exchange(isAsking, true)) return;
  protocol::RequestUserTaskBreathTool_C2S request;
  request.set_operatetype(kAsksServer);
  MessageProcessor::SendHttpMessage(request);
}

void ToolManager::Forget() {
  breathTool.reset();
  isAsking = false;
  afterBreathingTask = nullptr;
}

// True means that the popup or the drill comes first; false means that nothing was put before the
// task. While the answer is unknown it asks and returns false at once, so the task does not wait
// for the network.
bool ToolManager::BeforeFirstTask(Callback<> openTask) {
  HOTFIX_STATIC_VALUE(openTask);
  const Ref<ToolManager> manager = Instance();
  if (!manager->breathTool) {
    manager->AskBreathTool();
    return false;
  }
  if (*manager->breathTool == protocol::BREATH_NOT) {
    if (const Ref<ToolTaskPopupNode> popup = NodeManager::OpenNode<ToolTaskPopupNode>()) popup->proceed = openTask;
    return true;
  }
  const std::string doneKey = BreathingDayKey();
  if (*manager->breathTool != protocol::BREATH_OPEN ||
      Prefs::GetString(doneKey) == DateTime::Today().ToString("yyyy-MM-dd"))
    return false;
  // These are set before the detail screen opens, so that the drill is already chosen and marked
  // as the plan's task.
  manager->afterBreathingTask = openTask;
  manager->isTask = true;
  manager->ToolId = kBreathingTool;
  NodeManager::OpenNode("ToolDetailNode");
  return true;
}

void ToolManager::FinishBreathingTask() {
  Prefs::SetString(BreathingDayKey(), DateTime::Today().ToString("yyyy-MM-dd"));
  // The member is emptied before the call, so a follow-up that the callback sets is not wiped out
  // afterwards.
  std::exchange(afterBreathingTask, nullptr)();
}

void ToolManager::StartGame(Callback<> action) {
  HOTFIX(action);
  if (toolNode) toolNode->startAction = std::move(action);
}

void ToolManager::PlayMusic(const std::string& url, const std::string& path) {
  HOTFIX_STATIC(url, path);
  if (url.empty() || path.empty()) return StopMusic();
  // The tracks loop without a seam, so an exercise of any length keeps its music.
  AudioManager::Instance()->PlayMusicInBackground(MiscUtils::CheckAudio(Resolve(url), path), true, "CommonResources",
                                                  MusicSourceMode::Stream);
}

void ToolManager::StopMusic() {
  HOTFIX_STATIC();
  NativeMusicTools::StopMusic(true);
}

// `fallback` stands in only for a missing key; a stored 0 is returned as 0.
int ToolManager::Param(const std::string& key, int fallback) const {
  const auto found = param.find(key);
  return found == param.end() ? fallback : found->second;
}

}  // namespace Games
