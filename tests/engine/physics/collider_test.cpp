/*
 * Checks the distances, ray hits and contact events of 2D colliders against values worked out by
 * hand. Queries such as Distance and Raycast are asked straight after an object is placed.
 * Contacts are gathered by handlers while frames run, so those tests move an object, run a frame
 * and then look at what was noted.
 */
#include "engine/physics/collider.h"

#include "tests/support/engine_test.h"

namespace {

class ColliderTest : public EngineTest {
 protected:
  template <class T>
  static Ref<T> At(Vec2 position) {
    const auto collider = Make<T>();
    collider->Host()->SetPosition(position);
    return collider;
  }
};

TEST_F(ColliderTest, PointsAndDistancesFollowTheObjects) {
  const auto cup = At<PolygonCollider2D>({0, 0});
  // The scale of 10 makes a U 300 wide with its notch from x 100 to 200 above y 100, so (50, 200)
  // is in the left arm and (150, 200) in the notch.
  cup->points = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
  cup->Host()->SetScale(10);
  EXPECT_TRUE(cup->OverlapPoint({50, 200}));
  EXPECT_FALSE(cup->OverlapPoint({150, 200}));

  const auto ball = At<CircleCollider2D>({150, 200});
  ball->SetRadius(20);
  // The ball's centre is 50 from either arm, less its radius of 20.
  EXPECT_NEAR(ball->Distance(cup), 30, 1e-3);
  ball->Host()->SetPosition({50, 50});
  EXPECT_EQ(ball->Distance(cup), 0);

  const auto diamond = At<BoxCollider2D>({-100, 50});
  diamond->Host()->SetRotation(45);
  // Turned by 45 degrees, the box of side 100 points a corner at the cup, half a diagonal (70.711)
  // from its centre; the cup's left side is 100 away.
  EXPECT_NEAR(diamond->Distance(cup), 100 - 70.711, 1e-2);
}

TEST_F(ColliderTest, ARayFindsTheNearestEnabledColliderEvenAtACorner) {
  const auto hill = At<EdgeCollider2D>({0, 100});
  hill->points = {{-100, 0}, {0, 100}, {100, 0}};
  const auto ball = At<CircleCollider2D>({0, 100});
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 5})->point, Vec2(0, 50));
  // With the ball off, the ray goes on to the hill's peak at (0, 200), the corner where two of its
  // edges join.
  ball->SetEnabled(false);
  EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 5})->point, Vec2(0, 200));
  EXPECT_EQ(Physics2D::Raycast({50, 0}, {0, 1})->collider, hill);
  EXPECT_FALSE(Physics2D::Raycast({50, 0}, {0, -1}));
}

TEST_F(ColliderTest, AContactBeginsStaysAndEndsByMovingOrByDestruction) {
  const auto slot = At<BoxCollider2D>({0, 0});
  const auto piece = At<CircleCollider2D>({300, 0});
  std::string notes;
  slot->onContactBegin.Add(slot, [&](Ref<Collider2D> other) { notes += other == piece ? "(" : "?"; });
  slot->onContactStay.Add(slot, [&](auto) { notes += "-"; });
  slot->onContactEnd.Add(slot, [&](auto) { notes += ")"; });
  // Half the slot's side and the piece's radius are 50 each, so they touch below 100: 99 begins, 0
  // stays, 101 ends and 0 begins again, which leaves the last end to the destruction.
  for (const float x : {101, 99, 0, 101, 0}) {
    piece->Host()->SetPosition({x, 0});
    RunFrames();
  }
  piece->Host()->Destroy();
  RunFrames(2);
  EXPECT_EQ(notes, "(-)()");
}

TEST_F(ColliderTest, CirclesBoxesAndPolygonsTouchWhereTheirEdgesMeet) {
  const auto box = At<BoxCollider2D>({0, 0});
  box->size = Vec2(100);
  const auto wedge = At<PolygonCollider2D>({0, 0});
  wedge->points = {{0, 0}, {100, 0}, {0, 100}};
  const auto ball = At<CircleCollider2D>({0, 0});
  ball->SetRadius(10);
  std::vector<std::string> begun;
  for (const Ref<Collider2D>& listener : std::initializer_list<Ref<Collider2D>>{box, wedge}) {
    // The listener is captured by value, since the handler is called long after the loop's list is
    // gone.
    listener->onContactBegin.Add(listener, [&, listener](Ref<Collider2D> other) {
      if (other == ball) begun.push_back(listener == box ? "box" : "wedge");
    });
  }
  const struct {
    Vec2 box, wedge, ball;
    std::vector<std::string> touching;
  } kCases[] = {
      {{0, 0}, {500, 0}, {59, 0}, {"box"}},
      {{0, 0}, {500, 0}, {61, 0}, {}},
      // The wedge's long side runs from (500, 100) to (600, 0); the ball's centre is 9 from its middle, and then 11.
      {{-500, 0}, {500, 0}, {556.36f, 56.36f}, {"wedge"}},
      {{-500, 0}, {500, 0}, {557.78f, 57.78f}, {}},
      // Inside the box, away from its edges, and at a corner of both.
      {{0, 0}, {500, 0}, {0, 0}, {"box"}},
      {{0, 0}, {50, 50}, {50, 50}, {"box", "wedge"}},
  };
  for (const auto& [boxAt, wedgeAt, ballAt, touching] : kCases) {
    box->Host()->SetPosition(boxAt);
    wedge->Host()->SetPosition(wedgeAt);
    // The ball is first taken far away for a frame, so that a contact left from the case before
    // ends; one that merely stayed would not be reported as begun. The notes are cleared after
    // that frame for the same reason.
    ball->Host()->SetPosition({5000, 5000});
    RunFrames();
    begun.clear();
    ball->Host()->SetPosition(ballAt);
    RunFrames();
    EXPECT_EQ(begun, touching) << ballAt.x << ", " << ballAt.y;
  }
}

TEST_F(ColliderTest, AFastContinuousBodyCannotPassThroughAThinOneBetweenFrames) {
  const auto wall = At<EdgeCollider2D>({0, 0});
  wall->points = {{0, -100}, {0, 100}};
  int hits = 0;
  wall->onContactBegin.Add(wall, [&](auto) { ++hits; });
  for (const bool continuous : {false, true}) {
    const auto dart = At<CircleCollider2D>({-490, 0});
    dart->SetRadius(4);
    dart->continuous = continuous;
    RunFrames();
    // Five hundred units a frame, from well before the wall to well past it, and never on it.
    for (const float x : {10, 510}) {
      // The first step carries the dart over the wall from -490 to 10, where its near side is at
      // 6; the second starts beyond the wall, so one hit is due at most.
      dart->Host()->SetPosition({x, 0});
      RunFrames();
    }
    EXPECT_EQ(hits, continuous ? 1 : 0);
    dart->Host()->Destroy();
    RunFrames();
  }
}

}  // namespace
