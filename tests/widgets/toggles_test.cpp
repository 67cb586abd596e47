/*
 * Checks tabs and switch groups by tapping toggles placed side by side. Tabs are judged by which
 * page is active, switch groups by a string of on and off reports in the order they came.
 */
#include "tests/support/pointer_test.h"
#include "widgets/toggles/tab.h"
#include "widgets/toggles/toggle_change.h"

namespace {

using TogglesTest = PointerTest;

TEST_F(TogglesTest, TabsShowTheirPagesAndTheGroupRemembersOnlyClicks) {
  const auto group = Box({0, 0, 200, 100})->AddComponent<TabGroup>();
  std::vector<Ref<Tab>> tabs;
  for (float x : {0, 100}) {
    tabs.push_back(Box({x, 0, 100, 100}, group->Host())->AddComponent<Tab>());
    tabs.back()->SetTargetPage(SceneObject::Create("page"));
  }
  const auto shown = [&] { return std::pair(tabs[0]->TargetPage()->IsActive(), tabs[1]->TargetPage()->IsActive()); };
  Tap({150, 50});
  EXPECT_EQ(shown(), std::pair(false, true));
  tabs[0]->SetIsOn(true);
  EXPECT_EQ(shown(), std::pair(true, false));
  // Setting a tab from code changes the page, but the group still holds the tab that was tapped
  // last.
  EXPECT_TRUE(group->currentSelectTab == tabs[1]);
}

TEST_F(TogglesTest, ASwitchGroupReportsAccordingToItsMode) {
  const auto play = [&](const Value::Record& mode) {
    std::string heard;
    const auto group = Box({0, 0, 200, 100})->AddComponent<ToggleChangeGroup>();
    Configure(group, mode);
    for (int i : {0, 1}) {
      const auto box = Box({100.f * i, 0, 100, 100}, group->Host());
      const auto toggle = box->AddComponent<ToggleChange>();
      Configure(toggle, {{"group", ToValue(group)}, {"normal", ToValue(Box({}))}, {"select", ToValue(Box({}))}});
      // The listener is added before Init, so the group's first choice is heard as "+0".
      toggle->onValueChanged.Add(group, [&, i](bool isOn) { heard += fmt::format("{}{}", isOn ? '+' : '-', i); });
    }
    group->Init();
    RunFrames();
    for (float x : {150, 150}) Tap({x, 50});
    // The next round puts its toggles in the same place, so this group has to go first.
    group->Host()->Destroy();
    return heard;
  };
  // Both taps hit toggle 1. By default the second does nothing and the switching off of 0 goes
  // unreported; the other modes add "-0" or let the second tap give "-1".
  EXPECT_EQ(play({}), "+0+1");
  EXPECT_EQ(play({{"isCancelChangeEvt", true}}), "+0-0+1");
  EXPECT_EQ(play({{"isAllowSwitch", true}}), "+0+1-1");
}

}  // namespace
