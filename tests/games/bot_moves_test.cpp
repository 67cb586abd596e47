/*
 * Plays a bot's tap, hold and drag through the driver and checks which handlers of a large square
 * hear them. The handlers append to one list, so both the kind and the order of what was heard are
 * compared, and the list is cleared between gestures.
 */
#include <gtest/gtest.h>

#include "core/controls/ugui_event_listener.h"
#include "devtools/drive/driver.h"
#include "devtools/drive/game_moves.h"
#include "engine/ui/image.h"
#include "tests/games/game_bot.h"
#include "zorl/engine/event_handling.h"

using Games::BotMove;
using namespace Zorl::UnityCoreModule::EventHandling;

namespace {

/// A square over the whole app that notes what a finger does to it.
class GestureFixture : public testing::Test {
 protected:
  GestureFixture() {
    driver.Run("signin");
    pad->SetAnchors(Vec2(0), Vec2(0));
    pad->SetOffsets({0, 0}, {kSide, kSide});
    pad->SetFixedSize(Vec2(kSide));
    pad->AddComponent<Image>();
    UGUIEventListener::Get(pad)->onClick.Add(pad, [this] { heard.push_back("click"); });
    UGUIEventListener::Get(pad)->onLongPress.Add(pad, [this] { heard.push_back("long"); });
    const auto handler = EventTrigger::EventHandler(pad);
    handler->OnEndDrag().Add(pad, [this](const auto&, const PointerEvent& event) {
      heard.push_back("drag");
      dragTo = event.position;
    });
  }

  static constexpr float kSide = 4000;
  Driver driver{GameBot::Quick()};
  // Declared after the driver because members are built in order, and the object is created in the
  // app that the driver brings up.
  Ref<SceneObject> pad = SceneObject::Create("pad");
  std::vector<std::string> heard;
  Vec2 dragTo;
};

TEST_F(GestureFixture, TapsHoldsAndDragsReachTheScreenAsAFingerWould) {
  Perform(driver, BotMove::Tap({300, 400}));
  EXPECT_EQ(heard, std::vector<std::string>{"click"});

  heard.clear();
  Perform(driver, BotMove::Hold({300, 400}, 2));
  // Letting go after a long press still counts as a click.
  EXPECT_EQ(heard, (std::vector<std::string>{"long", "click"}));

  heard.clear();
  Perform(driver, BotMove::Drag({200, 300}, {600, 900}, 0.5));
  // A drag ends without a click, even though it starts and ends on the same square.
  EXPECT_EQ(heard, std::vector<std::string>{"drag"});
  EXPECT_EQ(dragTo, Vec2(600, 900));
}

}  // namespace
