#include <gtest/gtest.h>

#include "core/eternal_game_object.h"
#include "devtools/drive/driver.h"
#include "engine/templates/templates.h"

namespace {

/// Whether the audit of a screen that shows this over the app finds a control covered.
std::string CoveringFault(Driver& driver, const std::string& xml) {
  const auto shown = Templates::InstantiateText(xml, EternalGameObject::Instance()->rootCanvas);
  std::string fault;
  try {
    driver.Run("audit");
  } catch (const std::exception& error) {
    fault = error.what();
  }
  shown->Destroy();
  driver.Wait(0.1);
  return fault.find("covers the control") == std::string::npos ? "" : fault;
}

TEST(AuditTest, FailsWhereABubbleCoversAControlAndNowhereElse) {
  Driver driver;
  driver.Run("see StartAgreementNode\nwait 1");

  struct Case {
    const char* what;
    const char* xml;
    bool isFault;
  };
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
  };
  for (const Case& test : cases) {
    const std::string fault = CoveringFault(driver, test.xml);
    EXPECT_EQ(!fault.empty(), test.isFault) << test.what << ": " << fault;
    if (test.isFault) EXPECT_NE(fault.find("bubble: covers the control"), std::string::npos) << fault;
  }
}

}  // namespace
