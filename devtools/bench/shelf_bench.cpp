// What a frame costs while a very long bookshelf scrolls.
#include "core/books/bookshelf.h"
#include "core/constants/global_variable_utils.h"
#include "devtools/bench/bench.h"
#include "devtools/drive/driver.h"
#include "engine/io/files.h"
#include "engine/text/format.h"
#include "engine/ui/painter.h"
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

void MeasureShelf() {
  Driver driver;
  driver.Run("signin");
  FillShelf(driver);
  driver.Run("tap btnReader\nsee bookDetailPar/\"我的第\"\nwait 1");
  const Ref<ScrollView> list = driver.See("bookDetailPar")->GetComponentInParent<ScrollView>();
  std::vector<double> times;
  for (int frame = 0; frame < kFrames; ++frame) {
    times.push_back(MillisecondsOf([&] {
      list->SetVerticalNormalizedPosition(1 - static_cast<float>(frame) / kFrames);
      driver.Step();
      Service<Painter>().PaintScreen();
    }));
  }
  Report("shelf_500_scroll_frame_p99", Percentile(times, 99), "ms", 2);
}

const Benchmark kShelf("shelf", MeasureShelf);

}  // namespace
