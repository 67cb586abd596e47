#include "engine/media/picture_thread.h"

#include <latch>
#include <numeric>
#include <thread>

#include "engine/base/inbox.h"
#include "engine/base/service.h"
#include "tests/support/engine_test.h"

namespace {

using namespace std::literals;

class PictureThreadTest : public EngineTest {};

/// A screen of pictures has them made side by side: each of these waits until all the others have begun, which one
/// thread, making them one after another, would never see.
TEST_F(PictureThreadTest, PicturesAreMadeSideBySideAndEachReachesTheMainThread) {
  auto begun = std::make_shared<std::latch>(PictureThread::kSideBySide);
  std::vector<int> made;
  for (int side = 1; side <= PictureThread::kSideBySide; ++side) {
    Service<PictureThread>().Make(
        [begun, side] {
          begun->count_down();
          for (const auto due = std::chrono::steady_clock::now() + 10s; !begun->try_wait();) {
            if (std::chrono::steady_clock::now() > due) throw std::runtime_error("made alone");
            std::this_thread::sleep_for(1ms);
          }
          return Picture(side, side);
        },
        [&made](Picture picture, const std::string& error) {
          EXPECT_EQ(error, "");
          made.push_back(picture.Width());
        });
  }
  ASSERT_TRUE(Service<Inbox>().WaitForWork(0, 20s));
  Service<Inbox>().Deliver();
  std::ranges::sort(made);
  std::vector<int> sides(PictureThread::kSideBySide);
  std::iota(sides.begin(), sides.end(), 1);
  EXPECT_EQ(made, sides);
}

}  // namespace
