/*
 * Checks three helpers: folder moves that merge into what is there, work handed to the main thread
 * from another one, and log lines whose text is made later. The file tests work in a temporary
 * folder of their own, the Loom test steps frames by hand, and the log tests look only for the
 * order of their own lines in the whole log.
 */
#include <atomic>
#include <future>
#include <thread>

#include "core/loom.h"
#include "engine/io/files.h"
#include "tests/support/engine_test.h"
#include "util/log_utils.h"
#include "util/path_utils.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(PathUtilsTest, MovingAFolderMergesItAndLosesNothing) {
  const TemporaryFolder root;
  const auto from = root.Path() / "old", to = root.Path() / "new";
  Files::Write(from / "same.txt", "moved");
  Files::Write(from / "books/deep/a.txt", "a");
  Files::Write(to / "same.txt", "replaced");
  Files::Write(to / "books/b.txt", "b");

  PathUtils::MoveFileToNewPath(from, to);
  EXPECT_FALSE(std::filesystem::exists(from));
  // All three paths name the folder itself, plainly, with a trailing slash and by way of a
  // subfolder. Moving it there must neither delete nor empty it.
  for (const auto& sameFolder : {to, to / "", to / "books/.."}) PathUtils::MoveFileToNewPath(to, sameFolder);
  EXPECT_EQ(Files::TryRead(to / "same.txt"), "moved");
  EXPECT_EQ(Files::TryRead(to / "books/deep/a.txt"), "a");
  EXPECT_EQ(Files::TryRead(to / "books/b.txt"), "b");
}

TEST(PathUtilsTest, MovingAFolderIntoOneOfItsOwnLosesNothing) {
  const TemporaryFolder root;
  Files::Write(root.Path() / "old/a.txt", "a");
  // The target lies inside the source, so removing the source once its files are moved would take
  // the result with it.
  PathUtils::MoveFileToNewPath(root.Path() / "old", root.Path() / "old/inner");
  EXPECT_EQ(Files::TryRead(root.Path() / "old/inner/a.txt"), "a");
}

using LoomTest = EngineTest;

TEST_F(LoomTest, WorkFromAnotherThreadRunsInOrderPastAFailure) {
  Loom::Initialize();
  std::vector<int> ran;
  std::async(std::launch::async, [&] {
    // Queued first but with a delay of one second, so it must run last.
    Loom::QueueOnMainThread([&] { ran.push_back(3); }, 1);
    Loom::QueueOnMainThread([&] { ran.push_back(1); });
    Loom::QueueOnMainThread([] { throw std::runtime_error("broken"); });
    Loom::QueueOnMainThread([&] { ran.push_back(2); });
  }).get();
  // get() above has waited for the other thread, so all the work is queued by now, and none of it
  // may have run before a frame does.
  EXPECT_TRUE(ran.empty());
  RunFrames();
  EXPECT_THAT(ran, ElementsAre(1, 2));
  EXPECT_THAT(TakeCaughtExceptions(), ElementsAre(HasSubstr("broken")));
  RunSeconds(1.1);
  EXPECT_THAT(ran, ElementsAre(1, 2, 3));
}

TEST(LogTest, ASlowLineKeepsItsTurnAndIsReadWhole) {
  std::promise<void> release;
  LogUtils::Log("first", true);
  // The line's text cannot be made until the promise is fulfilled. A shared future keeps the
  // lambda copyable, which a plain one would not.
  LogUtils::LogLater([held = release.get_future().share()] {
    held.wait();
    return std::string("slow");
  });
  LogUtils::Log("not kept");
  LogUtils::Log("after", true);
  // Reading blocks on the slow line, so it happens on another thread. The promise must be
  // fulfilled before get(), or the test would hang.
  auto read = std::async(std::launch::async, [] { return LogUtils::AllLogStr(); });
  EXPECT_EQ(read.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout) << "it waits for the slow line";
  release.set_value();
  const std::string log = read.get();
  EXPECT_LT(log.find("first"), log.find("slow"));
  EXPECT_LT(log.find("slow"), log.find("after"));
  EXPECT_THAT(log, testing::Not(HasSubstr("not kept")));
}

TEST(LogTest, ASlowLineIsWrittenOnlyWhenTheLogIsRead) {
  std::atomic<int> writes = 0;
  LogUtils::LogLater([&writes] { return ++writes, std::string("described"); }, 9);
  LogUtils::Log("after", true);
  // Leaves time for a write in the background to show itself, so that a count of zero means that
  // neither the later line nor time alone made the text.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(writes, 0);
  const std::string log = LogUtils::AllLogStr();
  EXPECT_EQ(writes, 1);
  EXPECT_LT(log.find("described"), log.find("after"));
}

}  // namespace
