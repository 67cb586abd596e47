// What a frame costs while a very long bookshelf scrolls, drawn for a window and shown in one.
#include "core/books/bookshelf.h"
#include "core/constants/global_variable_utils.h"
#include "devtools/bench/bench.h"
#include "devtools/bench/frames.h"
#include "devtools/drive/driver.h"
#include "engine/io/files.h"
#include "engine/text/format.h"
#include "engine/ui/scroll_view.h"

namespace {

constexpr int kBooks = 500, kFrames = 1200;

void FillShelf(Driver& driver) {
  Books::List books(kBooks);
  for (int i = 0; i < kBooks; ++i) {
    books[i].set_bookname(Format("我的第{0}本书", i + 1));
    books[i].set_bookfile(GlobalVariableUtils::MySelfBookFolderPath() + books[i].bookname() + ".txt");
    Files::Write(books[i].bookfile(), books[i].bookname());
  }
  const auto shelf = Bookshelf::Instance();
  const RoutineOf<bool> registration = shelf->Register(books);
  shelf->StartRoutine(registration);
  driver.WaitFor("the books' registration", [&] { return registration.Result(); });
}

/// The megapixels that a frame of the scrolling shelf shades at the median, from its draw list (1.07 here), which no
/// load moves: with what the covers hide drawn again under them, it read 1.24. The objects that the painter looks into
/// (171 here) read 196 when it looked into every row that the shelf has made, in sight or not.
/// The places that a frame works out (117 here): the shelf makes only the rows near sight, so there are no others to
/// read.
constexpr double kShadedMegapixels = 1.15, kWalkedObjects = 185, kPlacedObjects = 126;

void ScrollShelf(Driver& driver, std::string_view name, double typicalBudget) {
  driver.Run("signin");
  FillShelf(driver);
  driver.Run("tap btnReader\nsee bookDetailPar/\"我的第\"\nwait 1");
  const Ref<ScrollView> list = driver.See("bookDetailPar")->GetComponentInParent<ScrollView>();
  // The driver draws nothing unless asked, and what the first picture costs belongs to the launch.
  DrawnFrame(driver);
  FrameTimes times;
  for (int frame = 0; frame < kFrames; ++frame) {
    TimeFrame(driver, times, [&] { list->SetVerticalNormalizedPosition(1 - static_cast<float>(frame) / kFrames); });
  }
  ReportFrames(
      name, times,
      {.typical = typicalBudget, .shaded = kShadedMegapixels, .walked = kWalkedObjects, .placed = kPlacedObjects});
}

void MeasureShelf() {
  Driver driver;
  ScrollShelf(driver, "shelf_500_scroll_frame", FrameTimes::kTypicalBudget);
}

void MeasureShownShelf() {
  WindowedDriver windowed;
  ScrollShelf(windowed.driver, "shown_shelf_500_scroll_frame", FrameTimes::kShownTypicalBudget);
}

const Benchmark kShelf("shelf", MeasureShelf);
const Benchmark kShownShelf("shown-shelf", MeasureShownShelf);

}  // namespace
