/*
 * Runs circle and rectangle floaters frame by frame to check that they stay within their bounds,
 * move only with usable settings, and return to their origin when disabled. A floater is
 * positioned and given its bounds before UpdateTarget is called, so that its target fits them.
 */
#include "games/framework/floater.h"

#include "tests/support/engine_test.h"

using namespace Games::AI;

namespace {

class FloaterTest : public EngineTest {
 protected:
  /// Where the object goes in ten seconds, seen once a frame.
  std::vector<Vec2> Track(const Ref<Floater>& floater) {
    std::vector<Vec2> track;
    for (int frame = 0; frame < 10 * framesPerSecond; ++frame) {
      RunFrames();
      track.push_back(floater->Current());
    }
    return track;
  }
};

TEST_F(FloaterTest, ACircleFloaterDriftsAroundItsOriginAndARectFloaterInsideItsRect) {
  const auto circle = Make<CircleFloater2D>();
  circle->Host()->SetPosition({100, 100});
  circle->radius = 30;
  circle->speed = 200;
  // The origin is taken from the present position, so the object has to be placed first.
  circle->SetOriginToCurrent();
  circle->UpdateTarget();
  const auto line = Make<RectFloater2D>();
  line->Host()->SetPosition({50, 0});
  // The rectangle has no width, so x must stay at 50 while y may range from 0 to 40.
  line->rect = {50, 0, 0, 40};
  line->speed = 200;
  line->UpdateTarget();

  float farthest = 0;
  for (const Vec2 at : Track(circle)) farthest = std::max(farthest, glm::distance(at, Vec2(100, 100)));
  EXPECT_LE(farthest, 30.01f);
  // Rules out a floater that passes the upper bound by hardly moving.
  EXPECT_GT(farthest, 15);
  for (const Vec2 at : Track(line)) {
    ASSERT_NEAR(at.x, 50, 1e-3);
    ASSERT_TRUE(at.y >= -1e-3 && at.y <= 40.001f);
  }
}

TEST_F(FloaterTest, OnlyAValidFloaterMovesAndDisablingItBringsItHome) {
  // To move, a floater needs a positive speed and room: a radius above zero, or a rectangle that
  // is neither empty nor negative in width.
  const struct {
    float speed, radius;
    Rect rect;
    bool moves;
  } kCases[] = {
      {100, 20, {0, 0, 10, 10}, true}, {0, 20, {0, 0, 10, 10}, false},   {-5, 20, {0, 0, 10, 10}, false},
      {100, 0, {0, 0, 0, 0}, false},   {100, 0, {0, 0, -10, 10}, false},
  };
  for (const auto& [speed, radius, rect, moves] : kCases) {
    SCOPED_TRACE(testing::Message() << speed << " " << radius << " " << rect.width);
    const auto circle = Make<CircleFloater2D>();
    circle->radius = radius;
    const auto box = Make<RectFloater2D>();
    box->rect = rect;
    for (const Ref<Floater>& floater : std::initializer_list<Ref<Floater>>{circle, box}) {
      floater->Host()->SetPosition({5, 5});
      floater->SetOriginToCurrent();
      floater->UpdateTarget();
      floater->speed = speed;
      RunFrames(30);
      EXPECT_EQ(floater->Current() != Vec2(5, 5), moves);
      // Clearing the flag stops it where it is; only disabling it, below, takes it back to its
      // origin.
      floater->floating = false;
      const Vec2 frozen = floater->Current();
      RunFrames(10);
      EXPECT_EQ(floater->Current(), frozen);
      floater->SetEnabled(false);
      EXPECT_EQ(floater->Current(), Vec2(5, 5));
    }
  }
}

}  // namespace
