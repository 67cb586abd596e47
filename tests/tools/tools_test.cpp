#include <gtest/gtest.h>

#include "core/assets/bundle_manager.h"
#include "core/hooks/tool_hooks.h"
#include "core/media/audio_manager.h"
#include "core/screens/node_manager.h"
#include "engine/media/audio.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "phone/simulated_phone.h"
#include "tests/games/game_bot.h"
#include "tests/support/roads.h"
#include "tools/tool.h"
#include "tools/tool2/tool2.h"
#include "tools/tool3/tool3.h"
#include "widgets/scroll/scroll_rect_child_center.h"

namespace {

using Games::Tool;
using Games::ToolManager;

class ToolsTest : public testing::Test {
 protected:
  ToolsTest() { driver.Run("signin"); }

  void OpenDetail(const std::string& tile) { driver.Run("tap \"" + tile + "\"\nsee ToolDetailNode\nwait 1.5"); }
  void StartRun() { driver.Run("tap Start\nsee ToolNode\ntap btnStartGame\ngone btnStartGame\nwait 4"); }
  void LeaveRun() { driver.Run("tap ToolNode/btnClose\ngone ToolNode\nwait 1"); }
  void LeaveDetail() { driver.Run("tap ToolDetailNode/btnClose\ngone ToolDetailNode\nwait 1"); }
  int Param(const std::string& key) { return ToolManager::Instance()->Param(key, -1); }

  /// Turns the music wheel to a title, as a finger would, and saves it.
  void ChooseMusic(const std::string& title) {
    driver.Run("tap btnAudio\nwait 1");
    const Ref<SceneObject> entry = driver.See("\"" + title + "\"");
    entry->GetComponentInParent<ScrollRectChildCenter>()->SetCenter(entry);
    driver.Run("wait 1.5\ntap saveMusicBtn\nwait 1");
  }

  /// Loud enough to hear, over the last seconds.
  bool IsHeard() {
    Audio::TakeCaptured();
    driver.Wait(2);
    const auto samples = Audio::TakeCaptured();
    return std::ranges::any_of(samples, [](int16_t sample) { return std::abs(sample) > 300; });
  }

  Driver driver{GameBot::Quick()};
};

TEST_F(ToolsTest, ThePlanTabAsksOnceWhetherTheBreathingDrillIsInThePlan) {
  driver.Run("see \"呼吸练习\"\nwait 1");
  EXPECT_EQ(driver.Server().Control().ReceivedCount(protocol::REQUEST_USER_TASK_BREATH_TOOL_C2S), 1);
}

TEST_F(ToolsTest, EachToolRunsFromThePlanTabUntilItIsLeftOrItsRestClockRunsOut) {
  for (const std::string tile : {"方格跳跃", "扩散光环", "节律闪动", "凝视跳读"}) {
    SCOPED_TRACE(tile);
    OpenDetail(tile);
    StartRun();
    ASSERT_TRUE(Tool::Current());
    driver.Run("audit");
    const Ref<Tool> running = Tool::Current();
    LeaveRun();
    EXPECT_FALSE(running) << "the tool goes with its screen";
    LeaveDetail();
  }

  OpenDetail("呼吸练习");
  StartRun();
  driver.Run("tap ToolNode/Clock\nwait 1\ntap btnSetClock\nwait 1\nsee \"00:00:5\"");
  driver.Run("gone ToolNode 70\nsee ToolDetailNode");
  LeaveDetail();
  driver.Run("see \"训练工具\"");
}

TEST_F(ToolsTest, SettingsReachTheServerAndOutliveARestart) {
  OpenDetail("呼吸练习");
  driver.Run("tap \"方块呼吸\"\nsee \"吸气、屏气、呼气、屏气各4秒\"");
  StartRun();
  LeaveRun();
  LeaveDetail();

  OpenDetail("扩散光环");
  driver.Run("tap \"往返扩散\"");
  StartRun();
  LeaveRun();
  LeaveDetail();

  OpenDetail("节律闪动");
  driver.Run("tap ToolDetailNode/model\ntap \"圆点\"");
  StartRun();
  LeaveRun();
  LeaveDetail();

  OpenDetail("凝视跳读");
  StartRun();
  // Slower twice on the run screen: the pace is saved as the run screen closes.
  driver.Run("tap addBtn\ntap addBtn\nsee \"0.75秒/每跳\"");
  LeaveRun();
  LeaveDetail();

  driver.Restart();
  driver.Run("see \"训练工具\" 30");
  OpenDetail("呼吸练习");
  driver.Run("see \"吸气、屏气、呼气、屏气各4秒\"");
  EXPECT_EQ(ToolManager::Instance()->ToolModelId, 2);
  LeaveDetail();
  OpenDetail("扩散光环");
  EXPECT_EQ(Games::Tool3Manager::Instance()->GetCurMode(), Games::Tool3ModeType::TOOL3_MODE2);
  LeaveDetail();
  OpenDetail("节律闪动");
  EXPECT_EQ(Param("Tool5modelId"), 1);
  LeaveDetail();
  OpenDetail("凝视跳读");
  EXPECT_EQ(Param("Tool6Speed"), 3);
}

/// The breathing drill turns the sound down while it runs; leaving it gives back the volumes that were set before.
TEST_F(ToolsTest, TheBreathingDrillGivesBackTheVolumesItFound) {
  const Ref<AudioManager> audio = AudioManager::Instance();
  audio->SetSoundVolume(0.4f);
  audio->SetMusicVolume(0.3f);
  OpenDetail("呼吸练习");
  StartRun();
  LeaveRun();
  EXPECT_FLOAT_EQ(audio->GetSoundVolume(), 0.4f);
  EXPECT_FLOAT_EQ(audio->GetMusicVolume(), 0.3f);
}

/// However many rings the server says, the rings tool draws only as many as its slider offers.
TEST_F(ToolsTest, TheRingsToolDrawsNoMoreAndNoFewerRingsThanItOffers) {
  const auto rings = [&](int count, int mode) {
    protocol::Msg_S2C reply;
    reply.mutable_requestupdvisionrange()->set_roundcount(count);
    reply.mutable_requestupdvisionrange()->set_mode(mode);
    reply.mutable_requestupdvisionrange()->set_speed(1);
    Games::Tool3Manager::Instance()->RequestUpdVisionRangeS2C(reply);
    return Games::Tool3Manager::Instance()->GetCyl();
  };
  OpenDetail("扩散光环");
  // The table's limit is the slider's, the drawing's and the server's.
  const int most = Games::MostRings(Games::Tool3ModeType::TOOL3_MODE1);
  EXPECT_EQ(most,
            BundleManager::Instance()->GetCommonJsonData("Tool3Config", "UIResources/Tool/Tool3")[0]["MostRings"]);
  EXPECT_EQ(driver.See("cylSlider")->GetComponent<Slider>()->MaxValue(), most);
  EXPECT_EQ(rings(99, 1), most);
  EXPECT_EQ(rings(0, 1), 1);
  EXPECT_EQ(rings(1, 2), 2);
  EXPECT_EQ(rings(4, 2), 4);
  // A mode that is none is the first.
  EXPECT_EQ(rings(4, 9), 4);
  EXPECT_EQ(Games::Tool3Manager::Instance()->GetCurMode(), Games::Tool3ModeType::TOOL3_MODE1);
  rings(99, 1);
  StartRun();
  EXPECT_EQ(driver.See("ToolNode")->GetComponentsInChildren<Games::Tool3Circle>().size(), most);
}

TEST_F(ToolsTest, TheBreathingDrillOnceInThePlanComesBeforeTheFirstTaskOfEachDay) {
  // The plan's first opening goes through its questionnaire; the question comes at the next.
  driver.Run(kFirstTaskAsMember);
  driver.Run(R"(
    gone MemberOpenSuccNode
    wait 2
    tap GameDetailNode/btnClose
    gone GameDetailNode
    wait 1
    tap trainBtn
    see ToolTaskPopupNode
    tap "加入计划"
    see ToolDetailNode/Task
    wait 1.5
    tap Start
    see ToolNode
    see "00:03:00"
    tap btnStartGame
    gone ToolNode 200
    gone ToolDetailNode
    see GameDetailNode)");
  // Done for today: the plan goes straight to its task.
  driver.Run("wait 2\ntap GameDetailNode/btnClose\ngone GameDetailNode\nwait 1\ntap trainBtn\nsee GameDetailNode");
}

/// The music window is a wheel, but a short one: every entry, silence the last, shows without turning it.
TEST_F(ToolsTest, TheMusicWindowShowsEveryEntryAtOnce) {
  OpenDetail("方格跳跃");
  driver.Run("tap Start\nsee ToolNode\ntap btnAudio\nwait 1");
  const Ref<SceneObject> wheel = driver.See("musicWheel");
  const auto entries = wheel->GetComponentsInChildren<Text>();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries.back()->GetText(), "不播放音乐");
  for (const Ref<Text>& entry : entries)
    EXPECT_TRUE(wheel->WorldRect().Contains(entry->Host()->WorldRect().Center())) << entry->GetText();
}

/// Each mode button selects its own mode, pressed once or again, in any order.
TEST_F(ToolsTest, AModeButtonSelectsItsOwnMode) {
  const std::function<int()> grid = [] { return int(Games::Tool2Manager::Instante().GetCurMode()); };
  const std::function<int()> rings = [] { return int(Games::Tool3Manager::Instance()->GetCurMode()); };
  const std::tuple<std::string, std::string, std::string, std::function<int()>> tools[] = {
      {"方格跳跃", "顺序跳动", "随机跳动", grid},
      {"扩散光环", "由内向外", "往返扩散", rings},
  };
  for (const auto& [tile, first, second, mode] : tools) {
    OpenDetail(tile);
    for (const auto& [button, expected] :
         {std::pair{second, 2}, std::pair{second, 2}, std::pair{first, 1}, std::pair{first, 1}, std::pair{second, 2}}) {
      driver.Run("tap ToolDetailNode/\"" + button + "\"\nwait 0.5");
      EXPECT_EQ(mode(), expected) << tile << ", " << button;
    }
    LeaveDetail();
  }
}

/// The flash and fixation panels are copies: the screen opened again over itself still has its own to copy.
TEST_F(ToolsTest, TheFlashAndFixationPanelsShowAtEveryOpening) {
  for (const auto& [tile, id, part] :
       {std::tuple{"节律闪动", 5, "settings"}, std::tuple{"凝视跳读", 6, "lineSlider"}}) {
    OpenDetail(tile);
    for (int opening = 0; opening < 2; ++opening) {
      SCOPED_TRACE(std::string(tile) + " opened again " + std::to_string(opening + 1) + " times");
      ToolHooks::Current().openToolDetail(id);
      driver.Run(std::string("wait 1\nsee ToolDetailNode/") + part);
    }
    LeaveDetail();
  }
}

/// Started straight away, as the developers' launcher does, the breathing drill paces by the table's first mode.
TEST_F(ToolsTest, TheBreathingDrillStartedWithoutItsDetailScreenBreathes) {
  driver.Run("see \"训练工具\"");
  ToolHooks::Current().startTool(1);
  driver.Run("see ToolNode\ntap btnStartGame\ngone btnStartGame\nwait 2\nsee ToolNode/\"吸气\"");
}

/// The screen keeps the phone awake only while it is open, even when it closes before it has asked.
TEST_F(ToolsTest, ARunScreenKeepsThePhoneAwakeOnlyWhileItIsOpen) {
  // What the app last asked of the phone's screen: 1 kept on, 0 let sleep.
  static int keptAwake = -1;
  SimulatedPhone::Current().Provide(NativeClass::kActivity, "SetKeepScreenOn", [](bool isOn) { keptAwake = isOn; });
  OpenDetail("方格跳跃");
  driver.Run("tap Start\nsee ToolNode\nwait 2");
  EXPECT_EQ(keptAwake, 1);
  LeaveRun();
  EXPECT_EQ(keptAwake, 0);
  keptAwake = -1;
  driver.Run("tap Start\nsee ToolNode\ntap ToolNode/btnClose\ngone ToolNode\nwait 2");
  EXPECT_NE(keptAwake, 1) << "a screen that closed within a second woke the phone after it";
}

TEST_F(ToolsTest, MusicPlaysWhileAToolIsOpenAndStopsWithIt) {
  Audio::StartCapture();
  OpenDetail("方格跳跃");
  EXPECT_FALSE(IsHeard());
  driver.Run("tap Start\nsee ToolNode\nwait 2");
  EXPECT_TRUE(IsHeard());
  // Choosing no music silences it, and saving that again brings nothing back.
  for (int saves = 0; saves < 2; ++saves) {
    ChooseMusic("不播放音乐");
    driver.See("Mute");
    EXPECT_FALSE(IsHeard());
  }
  ChooseMusic("林间");
  EXPECT_TRUE(IsHeard());
  LeaveRun();
  EXPECT_FALSE(IsHeard());
}

}  // namespace
