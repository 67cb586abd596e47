/*
 * Checks the order of lifecycle calls, what references give after destruction, and how clones,
 * rectangles and signals behave. Probe writes its lifecycle calls to one shared list as name and
 * event, and its two actions let a test act from inside a creation or an update. Its peer and
 * links are reflected, and give cloning references to follow both directly and inside a list of
 * records.
 */
#include "engine/scene/placing.h"
#include "tests/support/engine_test.h"

using testing::ElementsAre;

namespace {

std::vector<std::string>& Events() { return Service<std::vector<std::string>>(); }

class Probe : public Component {
 public:
  // As text a value is written in lower case with hyphens, so VeryHappy is read from "very-happy".
  enum class Mood { Calm, VeryHappy };
  struct Link {
    Ref<SceneObject> target;
    Mood mood = Mood::Calm;
    REFLECT_RECORD(target, mood)
  };

  Action onCreate, onUpdate;
  Ref<Probe> peer;
  std::vector<Link> links;

 private:
  void Note(const char* event) { Events().push_back(Name() + ":" + event); }
  void OnCreate() override {
    // Noted before the action runs, so whatever the action causes comes later in the list.
    Note("create");
    if (onCreate) onCreate();
  }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  REFLECTED(Probe)
};

REFLECT(Probe, Component, peer, links)

using SceneTest = EngineTest;

TEST_F(SceneTest, LifecycleRunsParentFirstAndWaitsForActivation) {
  const auto parent = Make<Probe>(Scene::Current().Workshop(), "a");
  const auto child = Make<Probe>(parent->Host(), "b");
  // Switched off only after it was made, yet it leaves no event: nothing in the Workshop is
  // created until it is moved out.
  Make<Probe>(parent->Host(), "hidden")->SetActive(false);
  parent->Host()->SetParent(nullptr);
  RunFrames();
  // The calls come from within Destroy, with no frame run after it, and both objects are disabled
  // before either is destroyed.
  parent->Host()->Destroy();
  EXPECT_THAT(Events(), ElementsAre("a:create", "a:enable", "b:create", "b:enable", "a:start", "b:start", "a:disable",
                                    "b:disable", "a:destroy", "b:destroy"));
}

TEST_F(SceneTest, ReferencesAreFalseAtOnceAndThrowOnceFreed) {
  const auto probe = Make<Probe>();
  probe->onUpdate = [&] {
    probe->Host()->Destroy();
    // The reference is false at once, but the object can still be read until it is freed, so its
    // name works here and throws after the frame. Adding a component to it gives an empty
    // reference.
    EXPECT_FALSE(probe);
    EXPECT_EQ(probe->Name(), "object");
    EXPECT_FALSE(Make<Probe>(probe->Host()));
  };
  RunFrames();
  EXPECT_THROW(probe->Name(), std::logic_error);
}

TEST_F(SceneTest, OneFailingUpdateDoesNotStopTheOthers) {
  int updates = 0;
  Make<Probe>()->onUpdate = [] { throw std::runtime_error("bad"); };
  Make<Probe>()->onUpdate = [&] { ++updates; };
  RunFrames();
  EXPECT_EQ(updates, 1);
  EXPECT_THAT(TakeCaughtExceptions(), ElementsAre("Probe: bad"));
}

TEST_F(SceneTest, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
  const auto outside = SceneObject::Create("outside");
  const auto original = Make<Probe>();
  original->peer = Make<Probe>(original->Host(), "inner");
  // One link leads out of the cloned tree and must stay as it is; the other leads to the inner
  // object and must lead to the copy's own.
  original->links = {{outside, Probe::Mood::VeryHappy}, {original->peer->Host()}};
  const auto copy = Instantiate(original);
  EXPECT_EQ(copy->peer->Host(), copy->Host()->Find("inner"));
  EXPECT_EQ(copy->links.at(0).target, outside);
  EXPECT_EQ(copy->links.at(0).mood, FromValue<Probe::Mood>("very-happy"));
  EXPECT_EQ(copy->links.at(1).target, copy->peer->Host());
}

TEST_F(SceneTest, RectanglesFollowAnchorsAndReparentingCanKeepThePlace) {
  const auto panel = SceneObject::Create("panel");
  panel->FillParent();
  panel->SetOffsets({40, 20}, {-40, -100});
  // The screen is 1080 by 1920: 40 off each side leaves 1000, and 20 and 100 off the bottom and
  // top leave 1800.
  EXPECT_EQ(panel->WorldRect(), (Rect{40, 20, 1000, 1800}));

  const auto turned = SceneObject::Create("turned");
  turned->SetRotation(90);
  turned->SetScale(2);
  // The new parent is turned and doubled in size, so the panel's own place must change to keep its
  // world rectangle; the rounding in that is why the checks below allow 0.01.
  panel->SetParent(turned, Keep::World);
  EXPECT_LT(glm::distance(panel->WorldRect().Min(), Vec2(40, 20)), 0.01);
  EXPECT_LT(glm::distance(panel->WorldRect().Size(), Vec2(1000, 1800)), 0.01);
  // The panel is already inside the other object, so this would close a loop.
  EXPECT_THROW(turned->SetParent(panel), std::logic_error);
}

// The bench's count of the places worked out sees a list that reads every row each frame: a moved list's rows are
// worked out again once each, when read, and only those read.
TEST_F(SceneTest, APlaceIsWorkedOutOnceEachTimeItIsReadAfterAMove) {
  const auto list = SceneObject::Create("list");
  std::vector<Ref<SceneObject>> rows;
  for (int row = 0; row < 10; ++row) rows.push_back(SceneObject::Create("row", list));
  const auto readRows = [&](size_t count) {
    // The counter keeps running, so only the difference belongs to this reading.
    const size_t before = Placing::WorldMatricesWorkedOut();
    for (size_t row = 0; row < count; ++row) rows[row]->WorldRect();
    return Placing::WorldMatricesWorkedOut() - before;
  };
  // The first reading works out what creation left undone, and its count is not used.
  readRows(rows.size());
  EXPECT_EQ(readRows(rows.size()), 0u);
  list->SetAnchoredPosition({0, 50});
  EXPECT_EQ(readRows(3), 4u) << "three rows and the list they are in";
  // The list and the first three rows are already worked out, which leaves seven.
  EXPECT_EQ(readRows(rows.size()), 7u);
}

TEST_F(SceneTest, SignalsSurviveChangesMadeByTheirOwnHandlers) {
  auto signal = std::make_unique<Signal<int>>();
  const auto doomed = SceneObject::Create("doomed");
  std::vector<int> calls;
  // Captured by reference below, since the handler it names is added after the one that removes
  // it.
  HandlerId removed{};
  // In one call this handler removes a later one, adds another, destroys the owner of a third and
  // frees the signal itself. Of the rest, only the last handler may still run, and it must get its
  // 7.
  signal->Add(AppLifetime(), [&](int) {
    signal->Remove(removed);
    signal->Add(AppLifetime(), [&](int) { calls.push_back(-1); });
    doomed->Destroy();
    signal.reset();
  });
  removed = signal->Add(AppLifetime(), [&](int) { calls.push_back(-2); });
  signal->Add(doomed, [&](int) { calls.push_back(-3); });
  signal->Add(AppLifetime(), [&](int value) { calls.push_back(value); });
  signal->Invoke(7);
  EXPECT_THAT(calls, ElementsAre(7));
}

}  // namespace
