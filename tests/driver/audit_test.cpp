/*
 * Puts small screens over the running app and checks that the driver's audit complains where one
 * control covers another, and stays quiet where it doesn't. One Driver serves all the cases:
 * CoveringFault builds a case's screen, runs the audit, which reports by throwing, and takes the
 * screen down again before the next.
 */
#include <gtest/gtest.h>

#include "core/eternal_game_object.h"
#include "devtools/drive/driver.h"
#include "engine/templates/templates.h"
#include "engine/ui/scroll_view.h"

namespace {

/// Whether the audit of a screen that shows this over the app finds a control covered; its list, if it has one, may
/// first be moved halfway down.
std::string CoveringFault(Driver& driver, const std::string& xml, bool isScrolled) {
  const auto shown = Templates::InstantiateText(xml, EternalGameObject::Instance()->rootCanvas);
  if (isScrolled) shown->GetComponentInChildren<ScrollView>()->SetVerticalNormalizedPosition(0.5f);
  std::string fault;
  try {
    driver.Run("audit");
  } catch (const std::exception& error) {
    // Caught here, so that the screen is destroyed after a failed audit too and can't cover
    // anything in the next case.
    fault = error.what();
  }
  shown->Destroy();
  driver.Wait(0.1);
  // Complaints of any other kind count as none, so the app's own screen beneath can't decide a
  // case.
  return fault.find("covers the control") == std::string::npos ? "" : fault;
}

TEST(AuditTest, FailsWhereABubbleCoversAControlAndNowhereElse) {
  Driver driver;
  driver.Run("see StartAgreementNode\nwait 1");

  struct Case {
    const char* what;
    const char* xml;
    bool isFault;
    bool isScrolled = false;
  };
  // A list of four buttons with a pendant over its first.
  constexpr char kPendantOverList[] = R"xml(
        <Object anchor="bottom-left" size="600 600">
          <ScrollView movement="clamped" pad="0" gap="20">
            <Button name="target" height="200">开始</Button>
            <Button name="second" height="200">再来</Button>
            <Button name="third" height="200">还有</Button>
            <Button name="fourth" height="200">最后</Button>
          </ScrollView>
          <Button name="bubble" anchor="top-left" pos="100 -40" size="400 120">会员优惠</Button>
        </Object>)xml";
  // The first bubble overlaps its target by 220 by 80 (x from 200 to 420, y from 60 to 140), the
  // grazing one by only 30 by 10. The row holds the same two without overlap. The last two cases
  // share one screen and differ only in whether the list is scrolled.
  const Case cases[] = {
      {"a bubble over half a button", R"xml(
        <Object anchor="bottom-left" size="600 400">
          <Button name="target" anchor="bottom-left" pos="20 20" size="400 120">开始</Button>
          <Button name="bubble" anchor="bottom-left" pos="200 60" size="300 100">会员优惠</Button>
        </Object>)xml",
       true},
      {"the same two side by side in a row", R"xml(
        <Row anchor="bottom-left" size="900 140" gap="20">
          <Button name="target" width="400">开始</Button>
          <Button name="bubble" width="300">会员优惠</Button>
        </Row>)xml",
       false},
      {"a bubble that only grazes a corner", R"xml(
        <Object anchor="bottom-left" size="600 400">
          <Button name="target" anchor="bottom-left" pos="20 20" size="400 120">开始</Button>
          <Button name="bubble" anchor="bottom-left" pos="390 130" size="180 100">优惠</Button>
        </Object>)xml",
       false},
      {"a pendant over a list as it first shows", kPendantOverList, true},
      {"the same list moved on, which can carry its buttons clear", kPendantOverList, false, true},
  };
  for (const Case& test : cases) {
    const std::string fault = CoveringFault(driver, test.xml, test.isScrolled);
    EXPECT_EQ(!fault.empty(), test.isFault) << test.what << ": " << fault;
    // The complaint must also name the bubble as the one that covers, not the target.
    if (test.isFault) EXPECT_NE(fault.find("bubble: covers the control"), std::string::npos) << fault;
  }
}

}  // namespace
