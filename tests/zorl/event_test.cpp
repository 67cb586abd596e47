/*
 * Checks that Event passes an argument to the handlers subscribed under an id and drops them with
 * their owners. Listener is such an owner and collects what it hears in one string, so the order
 * and number of calls can be read from it.
 */
#include "zorl/core/event.h"

#include "tests/support/engine_test.h"

namespace {

using Zorl::CoreModule::Event;
using EventTest = EngineTest;

constexpr int kId = 7;

struct Listener : Object {
  void Hear(const std::string& word) { heard += word; }
  void HearOnce(std::string word) {
    // Unsubscribing during the call must not keep the later handlers from running.
    Event::Unsubscribe(kId, this, &Listener::HearOnce);
    heard += "once " + word;
  }
  std::string heard;
};

TEST_F(EventTest, HandlersRunOncePerSubscriptionAndGoWithTheirOwners) {
  Listener listener;
  Event::Subscribe(kId, &listener, &Listener::HearOnce);
  Event::Subscribe(kId, &listener, &Listener::Hear);
  Event::Subscribe(kId, &listener, &Listener::Hear);
  {
    Listener gone;
    Event::Subscribe(kId, &gone, [](std::string) { FAIL(); });
  }
  Event::Invoke(kId, std::string("a"));
  // This removes one of the two equal subscriptions, so b is heard once.
  Event::Unsubscribe(kId, &listener, &Listener::Hear);
  Event::Invoke(kId, std::string("b"));
  Event::Unsubscribe(kId, &listener);
  Event::Invoke(kId);
  EXPECT_EQ(listener.heard, "once aaab");
}

TEST_F(EventTest, MismatchesAndFailuresReachTheCaller) {
  Listener listener;
  Event::Subscribe(kId, &listener, [](const std::string& word) { (void)word.at(0); });
  Event::Subscribe(kId, &listener, &Listener::Hear);
  EXPECT_THROW(Event::Subscribe(kId, &listener, [](bool) {}), std::invalid_argument);
  EXPECT_THROW(Event::Invoke(kId, true), std::invalid_argument);
  // The handler's out_of_range reaches the caller as a runtime_error, and the id stays usable
  // afterwards.
  EXPECT_THROW(Event::Invoke(kId, std::string()), std::runtime_error);
  Event::Invoke(kId, std::string("a"));
  EXPECT_EQ(listener.heard, "a");
}

}  // namespace
