// The example screen of docs/writing-a-screen.md does what the doc says (which quotes its files whole:
// docs_examples_test).
#include <gtest/gtest.h>

#include <filesystem>

#include "core/screens/page_manager.h"
#include "devtools/drive/driver.h"
#include "engine/io/files.h"
#include "engine/templates/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "tests/docs/counter_node.h"

namespace {

// Fixtures are read from the folder of this source file, whatever folder the test runs in.
const std::filesystem::path kHere = std::filesystem::path(__FILE__).parent_path();

std::string Fixture(const std::string& name) { return Files::Read(kHere / name); }

TEST(WritingAScreenTest, TheExampleCountsTapsAndCelebratesEveryTenthForASecond) {
  Driver driver;
  driver.Run("signin");
  const Ref<SceneObject> screen =
      Templates::InstantiateText(Fixture("CounterNode.xml"), PageManager::Instance()->currentPage->Host());
  const Ref<SceneObject> star = screen->FindDescendant("star");
  const Ref<Text> count = screen->FindDescendant("countText")->GetComponent<Text>();
  Ref<SceneObject> add;
  // The button is found by its label, 加一. One without a text is passed over, as its label is null.
  for (const Ref<Button>& button : screen->GetComponentsInChildren<Button>()) {
    const Ref<Text> label = button->GetComponentInChildren<Text>();
    if (label && label->GetText() == "加一") add = button->Host();
  }
  // Without the button each tap below would be meaningless, so the test ends here.
  ASSERT_TRUE(add);
  // As `NodeManager` would open it, had the app a template of that name.
  const Ref<CounterNode> counter = screen->GetComponent<CounterNode>();
  counter->Open();
  counter->PlayAnimation(true);
  driver.Wait(1);
  // Nine taps leave the count at 9, which is no multiple of ten, so the star must still be hidden;
  // the tenth makes it 10 and shows it.
  for (int tap = 0; tap < 9; ++tap) driver.Tap(add);
  EXPECT_EQ(count->GetText(), "9次");
  EXPECT_FALSE(star->IsActiveSelf());
  driver.Tap(add);
  EXPECT_EQ(count->GetText(), "10次");
  EXPECT_TRUE(star->IsActiveSelf());
  // A tenth more than the second that Celebrate waits before it hides the star.
  driver.Wait(1.1);
  EXPECT_FALSE(star->IsActiveSelf());
}

}  // namespace
