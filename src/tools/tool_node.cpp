/*
 * Runs one tool's exercise with its clock and music, for the ToolId and isTask that were left in
 * ToolManager before it opened. Init wires the controls once, while Open reads the manager, the
 * stored music choice and the mute state. The clock and the exercise may be readied in either
 * order: UpdateClock and CountDown each start the clock only when it is enabled and the 3-2-1 is
 * over. When the time runs out, the clock closes the screen, and Close undoes what Open changed.
 */
#include "tools/tool_node.h"

#include "core/controls/ugui_event_listener.h"
#include "core/media/audio_manager.h"
#include "core/platform/native_music_tools.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/screens/node_manager.h"
#include "core/screens/secondary_window.h"
#include "core/user_info_model.h"
#include "engine/base/log.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/text.h"
#include "tools/rest_clock.h"
#include "tools/tool.h"
#include "tools/tool2_clock.h"
#include "widgets/scroll/scroll_rect_child_center.h"
#include "widgets/time/game321.h"

REFLECT(ToolNode, Node, ToolContainer, titleText, myClock, ClockTip, btnAudio, Mute, TimeText, Clock, Time, Audio,
        btnStartGame, textStartGame, game321, saveMusicBtn, changeMusicTip, scrollRect, titlePre, Select, Normal)

using Games::Tool;
using Games::ToolManager;

namespace {

/// Real seconds before the screen is kept on, so that a screen closed at once changes nothing.
constexpr float kKeepAwakeDelay = 1;
constexpr int kTaskRestMinutes = 3;

}  // namespace

// The tool is part of the key, so one user keeps a separate choice for each: user "42" and tool 3
// give "ToolMusic42_3".
std::string ToolNode::MusicKey(const std::string& userId, int toolId) {
  return Format("ToolMusic{0}_{1}", userId, toolId);
}

Ref<SceneObject> ToolNode::Countdown() const { return game321->Host(); }

void ToolNode::Init() {
  HOTFIX();
  Node::Init();
  NativeMusicTools::Init();
  scrollRect->onItemChanged.Add(this, &ToolNode::ChangeItem);
  UGUIEventListener::Get(btnAudio)->onClick.Set(this, &ToolNode::ChangeAudioState);
  UGUIEventListener::Get(btnStartGame)->onClick.Set(this, [this] {
    PlayGame();
    // Hidden with the first tap, so that a second one cannot start another CountDown beside the
    // one under way.
    btnStartGame->SetActive(false);
  });
  InitMyClock();
}

void ToolNode::InitMyClock() {
  HOTFIX();
  myClock->uiType = Tool2Clock::UIType::时时分分秒秒;
  myClock->endAction = [] { ToolManager::Instance()->toolNode->Close(true); };
  myClock->refreshAction = [this](const std::string& time) { TimeText->SetText(time); };
  myClock->SetClock(ClockTip->hours, ClockTip->minutes, 0);
}

void ToolNode::Open() {
  HOTFIX();
  Node::Open();
  // The wait belongs to the screen: one that closes sooner keeps nothing awake.
  DelayReal(this, kKeepAwakeDelay, [] { ThirdPartySdkManager::Instance()->SetScreenSleep(); });
  // Remembered before the mute is lifted, because Close hands this value back to the audio
  // manager.
  isMute = AudioManager::Instance()->GetMusicMute();
  if (isMute) AudioManager::Instance()->SetMusicMute(false);
  UGUIEventListener::Get(saveMusicBtn)->onClick.Set(this, &ToolNode::SaveMusic);

  ClockTip->Refhresh();
  ClockTip->Init();
  ClockTip->action = {this, [this] { UpdateClock(); }};
  const Ref<ToolManager> manager = ToolManager::Instance();
  if (manager->isTask) {
    ClockTip->IsShow = true;
    // Written after Refhresh and Init, so whatever those two set, a task's clock gets three
    // minutes.
    ClockTip->minutes = kTaskRestMinutes;
    ClockTip->OnSetClock();
  }
  titleText->SetText(Tool::GetToolName(manager->ToolId));
  curMusic = Prefs::GetInt(MusicKey(UserInfoModel::Instance()->UserId(), manager->ToolId), 0);
  CreateMusicItem();
}

void ToolNode::CreateMusicItem() {
  HOTFIX();
  musicNames.clear();
  urls.clear();
  titles.clear();
  if (const auto config = Tool::GetToolConfig(ToolManager::Instance()->ToolId)) {
    try {
      for (const auto& track : config->Tracks()) {
        musicNames.push_back(track.name);
        urls.push_back(track.address);
        titles.push_back(track.title);
      }
    } catch (const std::exception& failure) {
      EngineLog::Warning(failure.what());
    }
  }
  const int n = static_cast<int>(musicNames.size());
  // The value n is valid and means no music. With three tracks, 0 to 2 are tracks and 3 is
  // silence, while -1 or 4 falls back to 0. Without tracks the only valid value is 0, which then
  // means silence.
  if (curMusic < 0 || curMusic > n) {
    EngineLog::Warning(Format("ToolNode: stored music {0} is not one of {1} tracks; the first plays", curMusic, n));
    curMusic = 0;
  }

  // Titles of an earlier build are destroyed, but the template has to survive because the new ones
  // are cloned from it.
  for (const Ref<Text>& title : musicText) {
    if (title != titlePre) title->Host()->Destroy();
  }
  musicText.clear();
  // The object names carry the choice: SaveMusic parses the name of the centred title back into an
  // index, and ChangeAudioState centres by the same name. The template therefore takes n, the
  // index for no music.
  titlePre->Host()->SetName(std::to_string(n));
  for (int i = 0; i < n; ++i) {
    const Ref<Text> title = Instantiate(titlePre, titlePre->Host()->Parent());
    title->SetText(titles[i]);
    title->Host()->SetName(std::to_string(i));
    // Puts the titles in track order and leaves the template, the entry for no music, behind them.
    title->Host()->SetSiblingIndex(i);
    musicText.push_back(title);
  }
  musicText.push_back(titlePre);
  Mute->SetActive(curMusic == n);
  PlayTrack(curMusic);
}

void ToolNode::PlayTrack(int index) {
  if (index >= std::ssize(musicNames)) return ToolManager::StopMusic();
  ToolManager::PlayMusic(urls[index], musicNames[index] + ".mp3");
}

void ToolNode::ChangeItem(const Ref<SceneObject>& go, float scaleSpaceToCenter) {
  HOTFIX(go, scaleSpaceToCenter);
  for (const Ref<Text>& title : musicText)
    title->SetColor(title->Host() == scrollRect->CurrentCenter() ? Select : Normal);
}

void ToolNode::ChangeAudioState() {
  HOTFIX();
  changeMusicTip->Host()->SetActive(true);
  scrollRect->SetCenter(std::to_string(curMusic));
}

void ToolNode::SaveMusic() {
  HOTFIX();
  const int n = static_cast<int>(musicNames.size());
  const Ref<SceneObject>& centre = scrollRect->CurrentCenter();
  // With nothing centred, or a name that is not a number, the current choice stands and is handled
  // as unchanged.
  const int chosen = centre ? TryParseInt(centre->Name()).value_or(curMusic) : curMusic;
  if (chosen == curMusic) {
    // Only a real track is resumed: "no music" stays silent however often it is saved.
    if (curMusic != n) NativeMusicTools::ContinuePlay();
  } else {
    curMusic = chosen;
    Prefs::SetInt(MusicKey(UserInfoModel::Instance()->UserId(), ToolManager::Instance()->ToolId), curMusic);
    if (curMusic == n)
      NativeMusicTools::PauseMusic();
    else
      PlayTrack(curMusic);
  }
  Mute->SetActive(curMusic == n);
  changeMusicTip->Close();
}

void ToolNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  // Releases the screen lock, ends the task's breathing step if there is one, and restores the
  // user's mute setting before the base class closes the node.
  ThirdPartySdkManager::Instance()->SetCloseSleep();
  const Ref<ToolManager> manager = ToolManager::Instance();
  if (manager->isTask) {
    NodeManager::CloseNode("ToolDetailNode", false);
    manager->FinishBreathingTask();
  }
  AudioManager::Instance()->SetMusicMute(isMute);
  ToolManager::StopMusic();
  Node::Close(isActiveClose);
}

void ToolNode::PlayGame() {
  HOTFIX();
  StartRoutine(CountDown());
}

Routine ToolNode::CountDown() {
  HOTFIX_ROUTINE();
  co_await game321->Play321();
  // Set after the 3-2-1, so a rest time chosen during the countdown does not start running early;
  // the next line picks it up.
  isStartGame = true;
  if (myClock->IsEnable()) myClock->StartClock();
  startAction();
}

void ToolNode::UpdateClock() {
  HOTFIX();
  myClock->SetClock(ClockTip->hours, ClockTip->minutes, 0);
  myClock->SetIsEnable(ClockTip->IsStartClock);
  // A time chosen in the middle of the exercise starts at once, as CountDown has already passed
  // its own start.
  if (myClock->IsEnable() && isStartGame) myClock->StartClock();
}
