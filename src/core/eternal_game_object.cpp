/*
 * Builds the start scene and runs the app's root object. `OnCreate` checks the storage, loads the
 * common bundles and then the hot fixes; `OnStart` opens the first page through a hook; `Update`
 * polls the back key and the testers' shortcuts. A change of focus switches the app's clock, the
 * music and the countdown to the socket's closing together. Storage trouble is held as one
 * sentence, which a tip shows a frame later and which stays until the tip's callback or a question
 * clears it.
 */
#include "core/eternal_game_object.h"

#include <filesystem>

#include "core/assets/bundle_manager.h"
#include "core/constants/constant_utils.h"
#include "core/constants/global_variable_utils.h"
#include "core/constants/id.h"
#include "core/constants/language_constant_utils.h"
#include "core/il_runtime_utils.h"
#include "core/input_utils.h"
#include "core/lower_layers.h"
#include "core/misc_utils.h"
#include "core/platform/native_music_tools.h"
#include "core/runtime_tool.h"
#include "core/screens/page_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/assets/assets.h"
#include "engine/base/clock.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen.h"
#include "net/socket_client.h"
#include "util/app_settings.h"
#include "util/log_utils.h"
#include "util/path_utils.h"
#include "zorl/core/event.h"

REFLECT(EternalGameObject, HotFixBaseInheritMono, isStartNewGuide, firstRun, IsPlayingMusic, LoadNecessaryBundle)

namespace {

constexpr int kDownloadKeyLength = 13;
/// The one message of a full storage, on this device or the server's: the text of the server's refusal for want of
/// room.
constexpr char kStorageTrouble[] = "31099001074";
constexpr char kStorageTroubleAtLaunch[] = "存储空间已满或无法写入，这次打开后的更改都无法保存";
constexpr double kSecondsUntilSocketCloses = 20;
constexpr double kSecondsAwayThatCountAsLaunch = 30;

constexpr std::array kFonts = {"sourcehansanscn_regular", "akrobat_black",        "akrobat_regular",
                               "reeji-zhenyan",           "SOURCEHANSANSCN-BOLD", "HarmonyOS_Sans_SC_Regular"};
constexpr std::array kShaders = {"backblur",
                                 "imagecolorchange",
                                 "imagecolorchangev",
                                 "sparkle_ADD",
                                 "glow",
                                 "glow2",
                                 "fire_soft_blank_additive",
                                 "fire_soft_blank",
                                 "circle",
                                 "cloud_2x2_hard",
                                 "magic_blast",
                                 "sparkle2",
                                 "magic_runecircle",
                                 "ring",
                                 "aura_slam",
                                 "centerdissolve",
                                 "UI-Effect-Dissolve",
                                 "verticalglow02",
                                 "aura_straight"};

bool IsAudioLessonOpen() {
  // A hook that no feature has filled counts as no lesson open.
  const auto& isOpen = RootHooks::Current().isAudioLessonOpen;
  return isOpen && isOpen();
}

}  // namespace

void EternalGameObject::Launch() {
  FillLowerLayers();
  LogUtils::SetDebugLog(AppSettings::Current().isDebugLog);
  const auto pages = SceneObject::Create("PageManager");
  pages->FillParent();
  pages->AddComponent<PageManager>();
  SceneObject::Create("EternalGameObject")->AddComponent<EternalGameObject>();
}

Ref<EternalGameObject> EternalGameObject::Instance() { return Service<Ref<EternalGameObject>>(); }

float EternalGameObject::CanvasWidth() { return Screen::Width(); }
float EternalGameObject::CanvasHeight() { return Screen::Height(); }
float EternalGameObject::CanvasMatchMethod() { return Screen::IsMatchedByHeight() ? 1 : 0; }

void EternalGameObject::OnCreate() {
  // Set first, so that `Instance()` already works for whatever the rest of this method calls.
  Service<Ref<EternalGameObject>>() = this;
  const AppSettings& settings = AppSettings::Current();
  rootCanvas = Scene::Current().Root();
  isStartNewGuide = settings.isStartNewGuide;
  isLocalVersion = settings.isLocalVersion;
  exampleTypeEnum = settings.usesOfficialExam ? ExampleTypeEnum::Official : ExampleTypeEnum::Example;

  // Registered before the first writes below, so that their failure is told too.
  Prefs::OnWriteFailed([this] { TellOfStorageTrouble(); });
  // If this tells of trouble, failed settings in the next 60 seconds add nothing, and the wording
  // for the launch stands.
  if (!CanWriteData()) TellOfStorageTrouble(kStorageTroubleAtLaunch);
  // A stored key is kept; a random one is made only while there is none.
  if (!Prefs::HasKey(ConstantUtils::DownloadKey))
    Prefs::SetString(ConstantUtils::DownloadKey, MiscUtils::GetRandomString(kDownloadKeyLength));
  // Must be read before the next line, which creates the key and so makes every later launch
  // answer false.
  firstRun = !Prefs::HasKey(ConstantUtils::FirstRunKey);
  if (firstRun) Prefs::SetInt(ConstantUtils::FirstRunKey, 0);
  Service<Input>().focusChanged.Add(this, &EternalGameObject::OnApplicationFocus);
  LoadNecessaryBundle();
  ILRuntimeUtils::LoadHotFixWithInit();
}

// A launch may change nothing that it saves, so the disk is tried once.
bool EternalGameObject::CanWriteData() {
  const std::filesystem::path probe = std::filesystem::path(PathUtils::PersistentDataPath()) / ".writable";
  try {
    // A real write also finds a full disk, which a look at the folder's permissions would miss.
    Files::Write(probe, "1");
  } catch (const std::exception& error) {
    LogUtils::LogError(std::string("the data folder cannot be written: ") + error.what());
    return false;
  }
  std::error_code ignored;
  // With the error code this overload does not throw, so a probe that cannot be deleted does not
  // change the answer.
  std::filesystem::remove(probe, ignored);
  return true;
}

void EternalGameObject::TellOfStorageTrouble(const char* sentence) {
  // A screen full of changes fails as one, so the user is told once for a while; the tip waits for the next frame,
  // when the bundles that hold it are loaded.
  constexpr double kSecondsBetweenTellings = 60;
  // Trouble told at second 100 silences a call at 130, whose sentence is dropped, while one at 160
  // gets through.
  if (storageToldAt && Clock::RealTime() - *storageToldAt < kSecondsBetweenTellings) return;
  storageToldAt = Clock::RealTime();
  storageTrouble = sentence ? sentence : kStorageTrouble;
  // The real clock is needed because `OnApplicationFocus` stops the app's clock while the app is
  // away.
  DelayReal(this, 0, [this] { ShowStorageTrouble(); });
}

// Each call asks, with no limit of 60 seconds, since every result needs its own answer. It does
// start that time anew for `TellOfStorageTrouble`, which then stays silent.
void EternalGameObject::AskAfterStorageTrouble(Callback<> tryAgain, Callback<> giveUp, const std::string& giveUpLabel) {
  // The question tells what the tip would have told, which it replaces.
  storageToldAt = Clock::RealTime();
  // A tip that already waits for the next frame finds the sentence empty and does not open. The
  // question itself is not stored, so `ShowStorageTrouble` cannot bring it back.
  storageTrouble.clear();
  DelayReal(this, 0, [tryAgain = std::move(tryAgain), giveUp = std::move(giveUp), giveUpLabel] {
    TipManager::Instance()->OpenTip(TipType::ChooseTip, kStorageTrouble, 0, tryAgain, giveUp, giveUpLabel, "再试一次");
  });
}

void EternalGameObject::ShowStorageTrouble() {
  if (storageTrouble.empty()) return;
  // The sentence is cleared by the tip's callback and not here, so a tip that vanishes without it
  // can be shown again.
  TipManager::Instance()->OpenTip(TipType::AlertTip, storageTrouble, 0, {this, [this] { storageTrouble.clear(); }});
}

void EternalGameObject::OnStart() {
  HOTFIX();
  // Measured upwards from the bottom: on a screen 2400 high, a safe area that ends at 2300 gives
  // true.
  isDiff = Screen::SafeArea().Max().y < Screen::Height();
  if (const Action& open = RootHooks::Current().openFirstPage) open();
}

void EternalGameObject::Update() {
  InputUtils::GetTouchEscape();
  RunShortcuts();
}

void EternalGameObject::RunShortcuts() {
  const Input& input = Service<Input>();
  // Worked out anew each frame, so the debug switch takes effect without a restart.
  const bool isForTesters = RuntimeTool::IsTestChannel() || AppSettings::Current().isDebugSwitch;
  for (const auto& [key, open] : RootHooks::Current().shortcuts) {
    if (input.WasPressed(key) && !input.HasKeyboardFocus() && isForTesters) open();
  }
}

void EternalGameObject::LoadNecessaryBundle() {
  HOTFIX();
  const auto bundles = BundleManager::Instance();
  Service<Assets>().Reload();
  commonBasicspriteAb = bundles->GetSpriteBundle("Common/basicsprite");
  commonButtonAb = bundles->GetSpriteBundle("Common/button");
  commonIconAb = bundles->GetSpriteBundle("Common/icon");
  commonBackgroundAb = bundles->GetSpriteBundle("Common/background");
  commonHeadAb = bundles->GetSpriteBundle("Common/headicon");
  trainMedalBundle = bundles->GetSpriteBundle("MedalDisPlay/TrainMedal");
  adolesceMedalBundle = bundles->GetSpriteBundle("MedalDisPlay/AdolesceMedal");
  readerMedalBundle = bundles->GetSpriteBundle("MedalDisPlay/ReaderMedal");
  activityMedalBundle = bundles->GetSpriteBundle("MedalDisPlay/ActivityMedal");

  // Assigned, not appended, so a second call drops the earlier handles and the list does not grow
  // with each load.
  otherCommonBundles = {bundles->GetBundle("RenderTexture/Movie")};
  // Each `const char*` becomes a string here; two character pointers could not be joined with `+`.
  for (const std::string name : kFonts) otherCommonBundles.push_back(bundles->GetBundle("Font/" + name));
  for (const std::string name : kShaders) otherCommonBundles.push_back(bundles->GetBundle("Shader/" + name));
}

void EternalGameObject::RemoveApk() {
  HOTFIX();
  for (const std::filesystem::path file :
       PathUtils::GetFilesInDirectory(GlobalVariableUtils::APKFolderPath(), "", false)) {
    // The mark may stand anywhere in the file's name: `a.apk.temp` stays and `a.apk` goes. Folder
    // names are not looked at.
    if (file.filename().string().find(".temp") == std::string::npos) std::filesystem::remove(file);
  }
}

// With an empty `action` this only warns when there is no network.
void EternalGameObject::CheckNet(const Action& action) {
  HOTFIX(action);
  if (!MiscUtils::IsNetworkConnecting()) {
    TipManager::Instance()->OpenTip(TipType::AlertTip, LanguageConstantUtils::TipLanguage35);
  } else if (action) {
    action();
  }
}

bool EternalGameObject::ApplicationQuitting() const { return Engine::IsQuitting(); }

void EternalGameObject::OnApplicationFocus(bool isFocus) {
  HOTFIX(isFocus);
  runInBackground = !isFocus;
  // A phone holds the app that it puts away: what runs on the app's clock (a game's round and its countdown, a
  // passage being timed, an animation) waits for the child to come back, and is not counted as practice meanwhile.
  // What must go on regardless, the socket's closing and the exam's watch among them, keeps the real clock.
  Clock::SetTimeScale(isFocus ? 1.f : 0.f);
  // The clock and `runInBackground` follow the focus even without a socket client. The music, the
  // count of launches and the event below happen only with one.
  if (!SocketClient::GetSocketClient()) return;
  SocketSwitchTimer(isFocus);
  if (isFocus) {
    // An absence of 45 seconds counts as a new launch, one of exactly 30 does not. Before the
    // first loss of focus there is no time to compare, so nothing is recorded.
    if (focusLostAt && Clock::RealTime() - *focusLostAt > kSecondsAwayThatCountAsLaunch)
      RuntimeTool::RecordTrack("Launch");
    // A lesson's sound was not paused on leaving, so it needs no resuming.
    if (IsPlayingMusic && !IsAudioLessonOpen()) NativeMusicTools::ContinuePlay();
    SocketClient::Instance()->CreateHeart();
    SocketClient::Instance()->ActivationThread();
  } else {
    if (!IsAudioLessonOpen()) NativeMusicTools::PauseMusic();
    // Taken from the real clock, as the app's own stands still during the absence and would
    // measure nothing.
    focusLostAt = Clock::RealTime();
  }
  // Comes last, so listeners find the clock, the music and the socket's timer already switched.
  Zorl::CoreModule::Event::Invoke(ID::ApplicationFocusChanged, isFocus);
}

void EternalGameObject::SocketSwitchTimer(bool isFocus) {
  HOTFIX(isFocus);
  LogUtils::Log(isFocus ? "获取焦点" : "失去焦点", true);
  // Stops the countdown of an earlier loss, so that two never run at once. After 12 seconds away,
  // the return ends it here and the socket stays open.
  timer.Stop();
  if (isFocus) return;
  timer = DelayReal(this, kSecondsUntilSocketCloses, [] {
    // Asked again because the client may have gone during the 20 seconds.
    if (SocketClient::GetSocketClient()) SocketClient::Instance()->CloseSocket();
    LogUtils::Log("关闭Socket并释放计时器", true);
  });
}
