#include "reading/page/page_turner.h"

#include <chrono>
#include <ranges>

#include "core/screens/node_manager.h"
#include "core/tips/loading_cartoon_node.h"
#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/text/format.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "reading/books/loaded_book.h"
#include "reading/modes/type_write_round.h"
#include "reading/page/page_sheet.h"
#include "reading/page/read_read_page_node.h"
#include "reading/page/reading_prefs.h"

REFLECT(PageTurner, HotFixBaseInheritMono, sheet, BgLine, speedOverlay, mReadSpeed, mReadPackage, mPageNumText,
        mSppedProgressText)

namespace {

/// What a frame gives to cutting pages, and the piece of text that is cut between looks at the clock.
constexpr std::chrono::milliseconds kCuttingPerFrame{8};
constexpr int kPiece = 20'000;
/// A page that is turned to is cut first, and its neighbours with it.
constexpr int kOnePage = 1;
constexpr float kSliderRestSeconds = 0.5f;
/// A whole turn; and what a released page takes for the canvas's width, and at least.
constexpr float kReleaseSeconds = 0.2f, kShortestReleaseSeconds = 0.05f;
/// A finger that goes back further than this in one move takes the turn back.
constexpr float kPullBackDistance = 10;
/// The speed's overlay shows after the first distance; each step of the second changes the slider by one of the others.
constexpr float kSwipeStartDistance = 50, kSwipeStepDistance = 20, kFasterStep = 10, kSlowerStep = -5;

}  // namespace

Ref<ReadReadPageNode> PageTurner::Page() const { return GetComponent<ReadReadPageNode>(); }

void PageTurner::InitData(std::shared_ptr<LoadedBook> text, const std::string& fileName, const std::string& path) {
  HOTFIX(text, fileName, path);
  book = std::move(text);
  placeFile = fileName;
  placePath = path;
  headings = {};
  settled = {};
  chapterStarts.clear();
  ReadChapters();
}

/// Reads the chapters of what is made, and whether they part its pages otherwise than before. A book's own contents
/// are placed as their chapters are made, and its headings read as it grows, so that either parts its pages as it
/// will when whole, and the pages are not cut again then.
bool PageTurner::ReadChapters() {
  if (!settled.empty() && settled.data() != book->Text().data()) headings = {};
  const auto wasSettled = static_cast<int>(std::exchange(settled, book->Text()).size());
  std::vector<int> starts;
  if (!book->Whole().contents.empty()) {
    starts = PageBreaksOf(book->Whole());
  } else if (!book->IsWhole() && !book->Contents().empty()) {
    // Those that part what is made; an anchor in a line still being made waits for it.
    for (const BookText::Entry& entry : book->Contents()) {
      if (entry.offset < std::ssize(settled)) starts.push_back(entry.offset);
    }
    std::ranges::sort(starts);
  } else {
    settled = settled.substr(0, headings.Read(settled, book->IsWhole()));
    starts = headings.Starts();
  }
  // The pages cut so far lie in what was settled before: they stand only if the same chapters begin there. A book's
  // own contents may part them anywhere, not only after the headings read so far.
  const bool isMoved = !std::ranges::equal(
      chapterStarts, starts | std::views::take_while([wasSettled](int start) { return start < wasSettled; }));
  chapterStarts = std::move(starts);
  return isMoved;
}

double PageTurner::SettledShare() const {
  return book->MadeShare() * static_cast<double>(settled.size()) / std::max<size_t>(1, book->Text().size());
}

/// A book's pages are cut as it grows; once it is whole, they are cut again if its own contents part them, or if its
/// text has moved, and the place stays.
void PageTurner::TakeMade() {
  if (!pages || !book->TakeMade()) return;
  const bool hasTextMoved = pages->Text().data() != book->Text().data();
  const bool isCutAgain =
      ReadChapters() || hasTextMoved || (book->IsWhole() && IsChineseText(book->Text()) != pages->Geometry().isChinese);
  if (isCutAgain) {
    // The page before the reader stays as it is, unless its text or its kind of page changes.
    const bool keepsPage = IsAtPlace() && !hasTextMoved && IsChineseText(book->Text()) == pages->Geometry().isChinese;
    const std::pair shown = {pages->StartOf(CurrentPages), pages->EndOf(CurrentPages)};
    // Each table is cut again where it lies, as the catalogue keeps the one that it was shown.
    for (auto& [geometry, table] : pageTables) {
      const bool isShown = &table == pages;
      table = PageTable::Uncut(settled, geometry, chapterStarts);
      if (isShown && keepsPage) table.Keep(shown.first, shown.second);
    }
    keepsPage ? StayOn(shown.first) : void(TurnChapter());
  } else {
    for (auto& [geometry, table] : pageTables) table.Grow(settled, SettledShare(), book->IsWhole(), chapterStarts);
  }
  if (book->IsWhole()) Page()->OnBookWhole();
}

// Cutting

bool PageTurner::TurnChapter() {
  HOTFIX_VALUE();
  const int font = static_cast<int>(Page()->settingsBar->Font());
  const PageGeometry geometry = PageGeometry::Of(sheet->BoxSize(), font, IsChineseText(book->Text()));
  auto found = pageTables.find(geometry);
  if (found == pageTables.end())
    found = pageTables.emplace(geometry, PageTable::Uncut(settled, geometry, chapterStarts)).first;
  found->second.Grow(settled, SettledShare(), book->IsWhole(), chapterStarts);
  PageTable& table = found->second;
  // The first piece shows the first page; only a text that is blank for longer needs more.
  while (table.PageCount() == 0 && !table.Cut(kPiece)) {
  }
  if (table.PageCount() == 0) return false;
  const bool isReading = std::exchange(pages, &table) != nullptr;
  cutting.Stop();
  if (!table.IsWhole()) cutting = StartRoutine(CutTheRest());
  mReadSpeed->SetRange(1, pages->TotalPages());
  sliderJump.Stop();
  if (isReading) GoTo(place);
  return true;
}

/// The pages were cut again around the one shown, which stays before the reader, paced as it was: only its number
/// may change.
void PageTurner::StayOn(int start) {
  pages->Grow(settled, SettledShare(), book->IsWhole(), chapterStarts);
  while (!pages->Reaches(start) && !pages->Cut(kPiece)) {
  }
  cutting.Stop();
  if (!pages->IsWhole()) cutting = StartRoutine(CutTheRest());
  CurrentPages = pages->PageAt(start);
  ReadingPrefs::SetPlace(placeFile, placePath, {CurrentPages, place});
  ShowPlace();
}

Routine PageTurner::CutTheRest() {
  while (!pages->IsWhole()) {
    Clock::WakeWithin(0);
    co_await NextFrame{};
    const auto until = std::chrono::steady_clock::now() + kCuttingPerFrame;
    while (std::chrono::steady_clock::now() < until && !pages->Cut(kPiece)) {
    }
    if (waitsForPlace && pages->Reaches(place)) GoTo(place);
  }
  ShowPlace();
}

void PageTurner::CutWhole() {
  if (!pages || pages->IsWhole()) return;
  cutting.Stop();
  pages->Cut(INT_MAX);
  if (waitsForPlace) GoTo(place);
  ShowPlace();
}

/// Once the book is whole, what told of its pages by estimate tells them as they are.
void PageTurner::ShowPlace() {
  mReadSpeed->SetRange(1, pages->TotalPages());
  sliderJump.Stop();
  if (!IsAtPlace()) return;
  mReadSpeed->SetValueWithoutNotify(CurrentPages + 1);
  ReadPercentage(CurrentPages);
  sheet->ShowPlace(*pages, CurrentPages, Percent());
  Page()->speed->SetReadTime();
}

// Places

void PageTurner::RestorePlace(bool startsAgain) {
  const ReadingPrefs::Place stored = ReadingPrefs::GetPlace(placeFile, placePath);
  if (startsAgain) return GoTo(0);
  if (stored.offset >= 0) return GoTo(stored.offset);
  // Only the page is known, for the font that was chosen then.
  while (pages->PageCount() <= stored.page && !pages->Cut(kPiece)) {
  }
  GoTo(pages->StartOf(std::clamp(stored.page, 0, pages->PageCount() - 1)));
}

void PageTurner::GoTo(int offset) {
  HOTFIX(offset);
  sliderJump.Stop();
  place = offset;
  waitsForPlace = !pages->Reaches(offset);
  ShowWaiting();
  if (!waitsForPlace) TurnPage(pages->PageAt(offset));
}

void PageTurner::ShowWaiting() {
  const bool isBeyondMade = waitsForPlace && (!book->IsWhole() || waitingScreen);
  if (isBeyondMade && !waitingScreen) {
    waitingScreen = NodeManager::OpenNode<LoadingCartoonNode>();
    waitingScreen->SetContent("书籍目录加载中请稍后...", {this, [this] { waitingScreen = nullptr; }});
  }
  if (!isBeyondMade && waitingScreen) std::exchange(waitingScreen, nullptr)->Close(false);
}

void PageTurner::TurnPage(int page) {
  HOTFIX(page);
  while (page >= pages->PageCount() && !pages->Cut(kOnePage)) {
  }
  CurrentPages = std::clamp(page, 0, pages->PageCount() - 1);
  furthestReached = std::max(furthestReached, pages->EndOf(CurrentPages));
  isEndReached = false;
  if (pages->PageAt(place) != CurrentPages) place = pages->StartOf(CurrentPages);
  RestartPacing();
  ReadPercentage(CurrentPages);
  mReadSpeed->SetValueWithoutNotify(CurrentPages + 1);
  Page()->OnPageShown();
}

void PageTurner::KeepPlace() { ReadingPrefs::SetPlace(placeFile, placePath, {CurrentPages, place}); }

void PageTurner::RestartPacing() {
  const Ref<ReadReadPageNode> page = Page();
  sheet->Show(*pages, CurrentPages, static_cast<int>(page->settingsBar->Font()), Color::White(), Percent());
  page->engine->SetStartGame({page->readType, page->speed->SecondsPerCharacter(), pages->Geometry().NumberRows,
                              page->settingsBar->GroupSize()});
}

void PageTurner::ReadPercentage(int page) {
  HOTFIX(page);
  mReadPackage->SetText(Format("{0}/{1}", page + 1, pages->TotalPagesShown()));
  mPageNumText->SetText(Format("{0} 页/ {1}页", page + 1, pages->TotalPagesShown()));
  mSppedProgressText->SetText(Format("{0:F1}%", PercentOn(page)));
}

double PageTurner::PercentOn(int page) const { return page == CurrentPages ? Percent() : pages->PercentWhileOn(page); }

void PageTurner::ReachEnd() {
  if (!IsLastPage()) return;
  isEndReached = true;
  ReadPercentage(CurrentPages);
  sheet->ShowPlace(*pages, CurrentPages, Percent());
}

bool PageTurner::IsLastPage() const { return pages->IsWhole() && CurrentPages + 1 >= pages->PageCount(); }

void PageTurner::OnPageSliderMoved(float value) {
  if (!pages) return;
  ReadPercentage(static_cast<int>(value) - 1);
  sliderJump.Stop();
  sliderJump = Delay(this, kSliderRestSeconds, [this] { SettlePageSlider(); });
}

void PageTurner::SettlePageSlider() {
  sliderJump.Stop();
  TurnPage(static_cast<int>(mReadSpeed->GetValue()) - 1);
}

void PageTurner::Settle() {
  slide.Complete();
  if (sliderJump.IsRunning()) SettlePageSlider();
}

// Turns. The sheet that moves is a picture of a page; the one that is paced lies still beneath it.

bool PageTurner::IsSliding() const { return BgLine->IsActiveSelf(); }

void PageTurner::TurnForward() {
  const Ref<ReadReadPageNode> page = Page();
  if (!page->IsRunning() || IsTouched()) return;
  slide.Complete();
  // A page that waits for the reader's hand would otherwise never lead to the report.
  if (IsLastPage()) return page->engine->Progress().IsPageRead() || !page->IsPaced() ? page->ReachEnd() : void();
  LiftCurrentPage();
  SlideSheet(-Host()->Size().x, kTurnSeconds);
}

void PageTurner::TurnBack() {
  if (!Page()->IsRunning() || IsTouched()) return;
  slide.Complete();
  if (CurrentPages == 0) return;
  BringPreviousPage();
  SlideSheet(0, kTurnSeconds, [this] { TurnPage(CurrentPages - 1); });
}

/// The keys of a desktop reader turn the page, as the page's sides do.
void PageTurner::Update() {
  TakeMade();
  const Input& input = Service<Input>();
  const auto isAnyPressed = [&input](std::initializer_list<Key> keys) {
    return std::ranges::any_of(keys, [&input](Key key) { return input.WasPressed(key); });
  };
  const bool isForward = isAnyPressed({Key::Right, Key::Down, Key::PageDown, Key::Space});
  const bool isBack = isAnyPressed({Key::Left, Key::Up, Key::PageUp});
  if (isForward == isBack || !IsInFront()) return;
  isForward ? TurnForward() : TurnBack();
}

void PageTurner::OnDestroy() {
  if (waitingScreen) std::exchange(waitingScreen, nullptr)->Close(false);
}

bool PageTurner::IsInFront() const {
  const Ref<SceneObject> target = Input::PressTargetAt(Host()->WorldRect().Center());
  return target && target->IsInside(Host());
}

void PageTurner::LiftCurrentPage() {
  BgLine->SetActive(true);
  BgLine->CopyFrom(*sheet);
  BgLine->Host()->SetAnchoredPosition({0, 0});
  TurnPage(CurrentPages + 1);
}

void PageTurner::BringPreviousPage() {
  const Ref<ReadingSettingsBar> settings = Page()->settingsBar;
  BgLine->SetActive(true);
  BgLine->Show(*pages, CurrentPages - 1, static_cast<int>(settings->Font()), settings->UnreadColor(),
               PercentOn(CurrentPages - 1));
  BgLine->Host()->SetAnchoredPosition({-Host()->Size().x, 0});
}

void PageTurner::SlideSheet(float toX, float seconds, Action done) {
  slide = Tween::MoveAnchoredX(BgLine, toX, seconds).OnComplete([this, done] {
    if (done) done();
    BgLine->SetActive(false);
  });
}

// Gestures

void PageTurner::OnBeginDrag(const PointerEvent& event) {
  HOTFIX(event);
  const Ref<ReadReadPageNode> page = Page();
  if (!page->IsRunning()) return;
  slide.Complete();
  isPulledBack = false;
  swipeOriginY = event.pressPosition.y;
  if (!event.IsMostlyHorizontal()) {
    if (page->IsPaced()) gesture = Gesture::Speed;
  } else if (event.position.x > event.pressPosition.x) {
    if (CurrentPages == 0) return;
    gesture = Gesture::PreviousPage;
    BringPreviousPage();
  } else if (IsLastPage()) {
    page->ReachEnd();
  } else {
    gesture = Gesture::NextPage;
    LiftCurrentPage();
  }
}

void PageTurner::OnDrag(const PointerEvent& event) {
  HOTFIX(event);
  if (gesture == Gesture::None || !Page()->IsRunning()) return;
  if (gesture == Gesture::Speed) return SwipeSpeed(event.position.y);
  const float width = Host()->Size().x, travel = event.position.x - event.pressPosition.x;
  const bool isForward = gesture == Gesture::NextPage;
  BgLine->Host()->SetAnchoredPosition({std::clamp(isForward ? travel : event.position.x - width, -width, 0.f), 0});
  const float onward = isForward ? -event.delta.x : event.delta.x;
  if (onward > 1) isPulledBack = false;
  if (onward < -kPullBackDistance || (isForward ? travel >= 0 : travel <= 0)) isPulledBack = true;
}

void PageTurner::OnEndDrag(const PointerEvent& event) {
  HOTFIX(event);
  if (gesture == Gesture::NextPage || gesture == Gesture::PreviousPage) ReleasePage();
  if (speedOverlay->IsActiveSelf()) Page()->OnSpeedChosen();
  speedOverlay->SetActive(false);
  gesture = Gesture::None;
}

void PageTurner::SwipeSpeed(float y) {
  const float rise = y - swipeOriginY;
  if (std::abs(rise) <= (speedOverlay->IsActiveSelf() ? kSwipeStepDistance : kSwipeStartDistance)) return;
  speedOverlay->SetActive(true);
  Page()->speed->Nudge(rise > 0 ? kFasterStep : kSlowerStep);
  swipeOriginY = y;
}

void PageTurner::ReleasePage() {
  const float width = Host()->Size().x;
  const bool endsOnScreen = (gesture == Gesture::PreviousPage) != isPulledBack;
  const float toX = endsOnScreen ? 0 : -width;
  const float distance = std::abs(toX - BgLine->Host()->AnchoredPosition().x);
  const float seconds =
      isPulledBack ? kTurnSeconds : std::max(kShortestReleaseSeconds, distance / width * kReleaseSeconds);
  // Whichever way it came, a sheet that ends on the screen shows the page before the one beneath it.
  SlideSheet(toX, seconds, [this, endsOnScreen] {
    if (endsOnScreen) TurnPage(CurrentPages - 1);
  });
}
