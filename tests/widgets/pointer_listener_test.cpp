/*
 * Checks presses, long presses, clicks and drags as two listener interfaces report them. Callbacks
 * append their names to one shared list, so each case compares both what was heard and in which
 * order. The pointer is simulated over a box of 200 by 200, and time passes only when a case runs
 * it.
 */
#include "core/controls/ugui_event_listener.h"
#include "engine/base/clock.h"
#include "engine/ui/button.h"
#include "tests/support/pointer_test.h"
#include "zorl/engine/event_handling.h"

namespace {

using testing::ElementsAre;
using namespace Zorl::UnityCoreModule::EventHandling;

class PointerListenerTest : public PointerTest {
 protected:
  auto Note(std::string name) {
    return [this, name] { heard.push_back(name); };
  }
  auto NoteEvent(std::string name) {
    return [this, name](const Ref<SceneObject>&, const PointerEvent&) { heard.push_back(name); };
  }
  // Empties the list as it hands it over, so that one hold's events don't show up in the next
  // one's.
  std::vector<std::string> TakeHeard() { return std::exchange(heard, {}); }

  Ref<SceneObject> box = Box({0, 0, 200, 200});
  std::vector<std::string> heard;
};

TEST_F(PointerListenerTest, ALongPressFiresOnceInRealTimeAndLeavingCancelsIt) {
  const auto listener = UGUIEventListener::Get(box);
  listener->onClick.Add(box, Note("replaced"));
  // Get returns the listener the box already has, and Set drops the earlier callback, so
  // "replaced" is never heard.
  UGUIEventListener::Get(box)->onClick.Set(box, Note("click"));
  listener->onDown.Add(box, Note("down"));
  listener->onUp.Add(box, Note("up"));
  listener->onLongPress.Add(box, Note("long"));
  // With game time stopped, a long press can only come from a count in real time.
  Clock::SetTimeScale(0);
  const auto hold = [this](Vec2 detour) {
    Press({100, 100});
    MoveBy(detour);
    MoveBy(-detour);
    RunSeconds(2);
    Release();
    return TakeHeard();
  };
  // From x = 100 a detour of 50 stays inside the box, while 500 leaves it. Coming back does not
  // restart the long press, but the release over the box still clicks.
  EXPECT_THAT(hold({50, 0}), ElementsAre("down", "long", "up", "click"));
  EXPECT_THAT(hold({500, 0}), ElementsAre("down", "up", "click"));
  box->AddComponent<Button>()->SetInteractable(false);
  EXPECT_THAT(hold({50, 0}), ElementsAre("long"));

  box->Destroy();
  EXPECT_FALSE(UGUIEventListener::Get(box));
}

TEST_F(PointerListenerTest, AReceiverCanSuppressTheClickAfterALongPress) {
  const auto handler = EventTrigger::EventHandler(box);
  handler->OnClick().Add(box, NoteEvent("click"));
  EXPECT_EQ(handler->ReceivedTypes(), EventReceivedTypes::Click);
  handler->OnLongPress().Add(box, NoteEvent("long"));
  handler->SuppressOnClickWhenOnLongPress() = true;
  Press({100, 100});
  RunSeconds(2);
  Release();
  // The suppression covers the one press that was long; this short tap clicks again.
  Tap({100, 100});
  EXPECT_THAT(heard, ElementsAre("long", "click"));
}

TEST_F(PointerListenerTest, ADraggedObjectCanLetThePointerThroughToADropTarget) {
  const auto target = Box({500, 0, 200, 200});
  // The dragged box must lie above the target and follows the pointer, so it would take the drop
  // itself if it stayed a raycast target.
  box->SetAsLastSibling();
  EventTrigger::EventHandler(target)->OnDrop().Add(box, NoteEvent("drop"));
  const auto handler = EventTrigger::EventHandler(box);
  handler->KeepRaycastTargetWhileDragging() = false;
  handler->OnDrag().Add(box,
                        [](const auto& object, const PointerEvent& event) { object->SetPosition(event.position); });
  handler->OnEndDrag().Add(box, NoteEvent("end"));
  Drag({100, 100}, {500, 0});
  EXPECT_THAT(heard, ElementsAre("drop", "end"));
  EXPECT_TRUE(box->GetComponent<Image>()->IsRaycastTarget());
}

}  // namespace
