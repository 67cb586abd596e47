// What a frame costs while each of the app's long lists scrolls from its top to its bottom: the ranking, the messages,
// the medals, the library's books, the articles and the statistics. Each is filled on the server as a school's users
// would fill it, and opened by taps; its frames count their work, which no load moves, beside their times.
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/screens/node.h"
#include "core/screens/node_manager.h"
#include "devtools/bench/bench.h"
#include "devtools/bench/frames.h"
#include "devtools/drive/driver.h"
#include "engine/media/picture.h"
#include "engine/text/format.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/seeding.h"

namespace {

constexpr int kFrames = 600;
constexpr int kRankedChildren = 100, kMessages = 60;

/// What a frame of a list may cost, besides its time: each lies about 8% over what the list reads, and reading the
/// rectangles of what its rows hold each frame, in sight or not, goes past `placed` (docs/measured.md).
struct Work {
  double shaded, walked, placed;
};

/// A list that scrolls: how it is filled, how a user comes to it, and what its frames' work may be.
struct List {
  std::string name;
  std::function<void(Driver&)> fill;
  std::string opening;
  Work work;
};

void NoFill(Driver&) {}

void RankedChildren(Driver& driver) {
  const std::string face = Picture(128, 128, {230, 190, 160, 255}).EncodePng();
  seeding::StreakRanking(driver, "13800000001", [&](int) { return face; }, kRankedChildren);
}

void Messages(Driver& driver) {
  std::string script;
  for (int message = 1; message <= kMessages; ++message)
    script += Format("server announce 第{0}条通知 今天的阅读任务已经更新，记得完成第{0}课。\n", message);
  driver.Run(script);
}

const List kLists[] = {
    {"ranking",
     RankedChildren,
     "tap TrainPanel/rankBtn\ntap \"连续训练\"\nsee continueTrainInfo/\"小读者0\"\nwait 3",
     {.shaded = 1.08, .walked = 505, .placed = 149}},
    {"messages",
     Messages,
     "tap btnMainMy\nwait 2\ntap messageBtn\nsee SystemMessageNode\nwait 3",
     {.shaded = 1.27, .walked = 480, .placed = 290}},
    {"medals",
     NoFill,
     "tap btnMainMy\nwait 2\ntap achievementBtn\nsee MedalNode\nwait 3",
     {.shaded = 1.40, .walked = 715, .placed = 456}},
    {"library",
     NoFill,
     "tap btnReader\ntap \"去书库\"\nsee tiledView\nwait 3",
     {.shaded = 1.25, .walked = 250, .placed = 78}},
    {"articles",
     NoFill,
     "tap btnCourse\ntap moreArticle\nsee allList\nwait 3",
     {.shaded = 1.27, .walked = 480, .placed = 177}},
    {"statistics", NoFill, "tap dateBtn\nsee \"能力变化\"\nwait 3", {.shaded = 1.16, .walked = 485, .placed = 178}},
};

/// The list on the screen in front that has the most to scroll through, for its length.
Ref<ScrollView> LongestList() {
  const Ref<Node> front = NodeManager::GetLastNode();
  if (!front) throw std::runtime_error("no screen is in front");
  Ref<ScrollView> longest;
  float mostScreens = 1;
  for (const Ref<ScrollView>& list : front->Host()->GetComponentsInChildren<ScrollView>()) {
    if (!list->IsVertical() || !list->Content()) continue;
    const float screens = list->Content()->Size().y / std::max(list->Viewport()->Size().y, 1.f);
    if (screens > mostScreens) std::tie(longest, mostScreens) = std::tie(list, screens);
  }
  if (!longest) throw std::runtime_error(front->Name() + " has no list longer than its view");
  fmt::print("({}: {}, {:.1f} views long)\n", front->Name(), longest->Host()->Name(), mostScreens);
  return longest;
}

void ScrollList(const List& list) {
  Driver driver;
  driver.Run("signin 13800000001");
  list.fill(driver);
  driver.Run(list.opening);
  const Ref<ScrollView> scroll = LongestList();
  DrawUntilStill(driver);
  FrameTimes times;
  for (int frame = 0; frame < kFrames; ++frame) {
    TimeFrame(driver, times,
              [&] { scroll->SetVerticalNormalizedPosition(1 - static_cast<float>(frame + 1) / kFrames); });
  }
  ReportFrames(Format("{0}_scroll_frame", list.name), times,
               {.typical = FrameTimes::kTypicalBudget,
                .shaded = list.work.shaded,
                .walked = list.work.walked,
                .placed = list.work.placed});
}

const Benchmark kScrollingLists("lists", [] {
  for (const List& list : kLists) ScrollList(list);
});

}  // namespace
