#pragma once

#include <array>
#include <map>
#include <memory>

#include "engine/input/pointer_event.h"
#include "engine/tween/tween.h"
#include "reading/page/page_table.h"
#include "util/hot_fix.h"

class LoadingCartoonNode;
class PageSheet;
class ReadReadPageNode;
class SceneObject;
class Slider;
class Text;
class LoadedBook;

/// The reading page's pages: the book cut into pages for the chosen font, the page shown and the place read to, the
/// slider that goes to a page, and the turns by tap and by swipe. It lies beside `ReadReadPageNode`, on the same
/// object, and keeps the place on the device.
///
/// A long book is cut a piece a frame, and a book that is still being made is cut as it grows. The page that the
/// reader is at shows as soon as it is cut; what needs the whole book (the slider, the catalogue, the report) asks for
/// the rest at once with `CutWhole`, which cuts all that is made.
class PageTurner : public HotFixBaseInheritMono, public DragHandler {
 public:
  /// The seconds in which a page slides away when it is turned.
  static constexpr float kTurnSeconds = 0.3f;

  /// `fileName` and `path` name the stored place. The book is taken as it stands: what is made after it, this part
  /// takes in each frame, and tells the page once the book is whole.
  void InitData(std::shared_ptr<LoadedBook> text, const std::string& fileName, const std::string& path);
  /// Cuts the book into pages for the sheet and the chosen font, and keeps the place if there is one. False for a
  /// book that shows nothing.
  bool TurnChapter();
  /// Goes back to the stored place, or to the start for a reader who is to begin again.
  void RestorePlace(bool startsAgain);
  /// Goes to the page that holds that offset of the text.
  void GoTo(int offset);
  void TurnPage(int page);
  /// Shows the current page anew, and paces it from its start.
  void RestartPacing();
  /// The turns that the page's sides ask for.
  void TurnForward();
  void TurnBack();
  void OnPageSliderMoved(float value);
  /// Ends what moves: a sliding sheet, and a jump that the slider is waiting to make.
  void Settle();
  void CutWhole();

  /// False for a book that shows nothing, until it is refused.
  bool HasPages() const { return pages; }
  /// Whether the page at the place has been cut, and shows.
  bool IsAtPlace() const { return pages && !waitsForPlace; }
  /// Whether a finger is on the page, or a sheet slides over it.
  bool IsTouched() const { return gesture != Gesture::None; }
  bool IsSliding() const;
  bool IsLastPage() const;
  const PageTable& Pages() const { return *pages; }
  int CurrentPage() const { return CurrentPages; }
  /// Where the furthest page shown since the book opened ends, in units of its text.
  int FurthestReached() const { return furthestReached; }
  /// How much of the book has been read: all of it once the reader has turned on from its last page.
  double Percent() const { return isEndReached ? 100 : pages->PercentWhileOn(CurrentPages); }
  /// What the foot of a page tells: the figure above for the page shown, and the read at its end for another.
  double PercentOn(int page) const;
  /// The reader turned on from the last page.
  void ReachEnd();
  /// Keeps the place for the book's next opening, as the server is told it: the page and the shelf agree on it.
  void KeepPlace();
  /// The paced sheet, and the one that slides over it.
  std::array<Ref<PageSheet>, 2> Sheets() const { return {sheet, BgLine}; }

 private:
  enum class Gesture { None, Speed, NextPage, PreviousPage };

  Ref<ReadReadPageNode> Page() const;
  /// Takes in what was made of the book since the last frame.
  void TakeMade();
  Routine CutTheRest();
  void StayOn(int start);
  void ShowPlace();
  /// Shows the book's loading screen while the place waits for the book to grow, and closes it when it lands.
  void ShowWaiting();
  void ReadPercentage(int page);
  void SettlePageSlider();
  void LiftCurrentPage();
  void BringPreviousPage();
  void SlideSheet(float toX, float seconds, Action done = {});
  void Update() override;
  void OnDestroy() override;
  /// Whether a tap on the page would reach it, with nothing over it.
  bool IsInFront() const;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void SwipeSpeed(float y);
  void ReleasePage();

  bool ReadChapters();
  double SettledShare() const;

  Ref<PageSheet> sheet, BgLine;
  Ref<SceneObject> speedOverlay;
  /// Goes to a page: the settings bar's slider.
  Ref<Slider> mReadSpeed;
  Ref<Text> mReadPackage, mPageNumText, mSppedProgressText;

  std::shared_ptr<LoadedBook> book;
  std::string placeFile, placePath;
  /// Where the pages part: at the entries of the book's own contents, or else at its headings.
  std::vector<int> chapterStarts;
  PageBreakingHeadings headings;
  /// The text whose pages those settle: all that is made, but for a heading near its end.
  std::u16string_view settled;
  std::map<PageGeometry, PageTable> pageTables;
  PageTable* pages = nullptr;
  int CurrentPages = 0, furthestReached = 0;
  bool isEndReached = false;
  /// The offset that the reader last went to. It outlasts changes of font, so that they do not make the place drift.
  int place = 0;
  /// The place lies beyond what is cut, and shows once it is.
  bool waitsForPlace = false;
  /// Shown while the place lies beyond what is made of a book that grows.
  Ref<LoadingCartoonNode> waitingScreen;
  Routine cutting;

  Gesture gesture = Gesture::None;
  float swipeOriginY = 0;
  bool isPulledBack = false;
  Tween slide;
  Routine sliderJump;

  REFLECTED(PageTurner)
};
