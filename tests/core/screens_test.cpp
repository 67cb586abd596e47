#include <gtest/gtest.h>

#include "core/eternal_game_object.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/screens/secondary_window.h"
#include "core/tips/loading_pnl.h"
#include "core/tips/main_tip.h"
#include "core/tips/tip_manager.h"
#include "devtools/drive/driver.h"
#include "engine/templates/templates.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "util/app_settings.h"

namespace {

constexpr const char* kLower = "SettingNode";
constexpr const char* kUpper = "PersionalDataNode";

/// The signed-in app, with one screen open over the home screen.
class ScreensTest : public testing::Test {
 protected:
  ScreensTest() {
    driver.Run("signin");
    lower = Open(kLower);
  }

  Ref<Node> Open(const std::string& name) {
    const Ref<Node> node = NodeManager::OpenNode(name);
    driver.Wait(1);
    return node;
  }
  static float Left(const Ref<Node>& node) { return node->animationMian->Host()->WorldRect().Min().x; }
  /// A button that covers the lower screen.
  void OnTap(Action action) {
    const auto cover = Templates::InstantiateText(R"(<Image with="Button"/>)", lower->Host());
    cover->GetComponent<Button>()->onClick.Add(cover, std::move(action));
    driver.Step();
  }
  void TapMiddle() { driver.TapAt(Vec2(EternalGameObject::CanvasWidth(), EternalGameObject::CanvasHeight()) / 2.f); }

  Driver driver;
  Ref<Node> lower;
};

TEST_F(ScreensTest, AScreenFromTheRightPushesTheOneBelowAQuarterLeftUntilItCloses) {
  const Ref<Node> upper = Open(kUpper);
  EXPECT_NEAR(Left(upper), 0, 0.5);
  EXPECT_NEAR(Left(lower), -EternalGameObject::CanvasWidth() / 4, 0.5);
  driver.Run("key back\nwait 1");
  EXPECT_FALSE(upper);
  EXPECT_NEAR(Left(lower), 0, 0.5);
}

TEST_F(ScreensTest, AScreenThatIsClosedPassivelyLeavesNoneBelowItPushedAside) {
  for (const double secondsOpen : {1.0, 0.1}) {
    const Ref<Node> upper = NodeManager::OpenNode(kUpper);
    driver.Wait(secondsOpen);
    upper->Close(false);
    driver.Wait(1);
    EXPECT_NEAR(Left(lower), 0, 0.5) << secondsOpen;
  }
}

TEST_F(ScreensTest, ADoubleTapOpensOneCopy) {
  int taps = 0;
  OnTap([&] {
    ++taps;
    NodeManager::OpenNode(kUpper);
  });
  TapMiddle();
  TapMiddle();
  ASSERT_EQ(taps, 2);
  driver.Run("wait 1\nkey back\nwait 1");
  EXPECT_FALSE(NodeManager::GetNode(kUpper));
  EXPECT_NEAR(Left(lower), 0, 0.5);
}

TEST_F(ScreensTest, BackPressedAgainAndAgainNeverLeavesAScreenPushedAside) {
  const Ref<Node> home = NodeManager::GetNode("MainNode");
  for (const double pause : {0.05, 0.2, 0.32, 0.38}) {
    lower = Open(kLower);
    Open(kUpper);
    driver.Press(Key::Back);
    driver.Wait(pause);
    driver.Press(Key::Back);
    driver.Wait(1);
    const Ref<Node> top = NodeManager::GetLastNode();
    ASSERT_TRUE(top == lower || top == home) << pause;
    if (top->animationMian) {
      EXPECT_NEAR(Left(top), 0, 0.5) << pause;
    }
  }
}

TEST_F(ScreensTest, BackCancelsAQuestionAndThenClosesTheTopScreen) {
  std::string answer;
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "继续吗", 0, {lower, [&] { answer += "sure"; }},
                                  {lower, [&] { answer += "cancel"; }});
  driver.Run("see \"继续吗\"\nkey back\ngone \"继续吗\"\nwait 1");
  EXPECT_EQ(answer, "cancel");
  EXPECT_TRUE(lower);
  driver.Run("key back\nwait 1");
  EXPECT_FALSE(lower);
}

TEST_F(ScreensTest, BackClosesAPanelOverTheScreenAndOnlyThePanel) {
  // A panel without movements of its own: nothing below it is moving to hold the screen's close back.
  const auto panel = Templates::InstantiateText(R"(<Image with="SecondaryWindow" active="false"/>)", lower->Host());
  panel->SetActive(true);
  driver.Wait(1);
  driver.Press(Key::Back);
  driver.Wait(1);
  EXPECT_FALSE(panel->IsActive());
  EXPECT_TRUE(lower);
  driver.Press(Key::Back);
  driver.Wait(1);
  EXPECT_FALSE(lower);
}

TEST_F(ScreensTest, TheLoadingOverlayBlocksAtOnceShowsLaterAndGivesUpAfterTenSeconds) {
  int taps = 0;
  OnTap([&] { ++taps; });
  LoadingPnl::OpenLoadingPnl("稍等片刻", 2);
  TapMiddle();
  driver.Run("wait 1.7\ngone \"稍等片刻\" 0\nsee \"稍等片刻\" 0.5\nwait 7.5");
  TapMiddle();
  EXPECT_EQ(taps, 0);
  driver.Run("gone LoadingPnl 0.7");
  TapMiddle();
  EXPECT_EQ(taps, 1);
}

TEST_F(ScreensTest, QueuedPopUpsShowOneAtATimeAndOncePerUser) {
  std::vector<Ref<MainTip>> tips;
  const auto queue = [&] {
    MainTipMangeer::Instance()->Init();
    tips.clear();
    for (const std::string name : {"first", "second"}) {
      tips.push_back(SceneObject::Create(name)->AddComponent<MainTip>());
      tips.back()->SetActive(false);
      tips.back()->Init();
    }
    MainTipMangeer::Instance()->Open();
  };
  const auto shown = [&] { return std::pair(tips[0]->IsActive(), tips[1]->IsActive()); };

  queue();
  EXPECT_EQ(shown(), std::pair(true, false));
  tips[0]->Close();
  EXPECT_EQ(shown(), std::pair(false, true));
  tips[1]->Close();
  queue();
  EXPECT_EQ(shown(), std::pair(false, false));

  RuntimeTool::ExitLogin();
  driver.Run("signin 13900000002");
  queue();
  EXPECT_EQ(shown(), std::pair(true, false));
}

TEST_F(ScreensTest, AScreenThatClosesItselfDropsItsTweenItsDelayAndItsDownload) {
  int lateCalls = 0;
  const auto late = [&](auto&&...) { ++lateCalls; };
  OnTap([&] {
    Tween::Fade(lower->main, 0, 0.2f).OnComplete(late);
    Delay(lower, 0.2, late);
    MiscUtils::SendHttpGetRequest(AppSettings::Current().serverUrl + "/none", {lower, late}, {lower, late});
    lower->Close(false);
  });
  TapMiddle();
  driver.Wait(1);
  EXPECT_FALSE(lower);
  EXPECT_EQ(lateCalls, 0);
}

}  // namespace
