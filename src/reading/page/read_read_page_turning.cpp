/*
 * Lays the text out in pages, turns them, and keeps the place, labels, slider, pacing and stored
 * position in step. Every turn ends in `TurnPage`, whether it comes from a tap, a drag, the slider
 * or a chapter. `BgLine` is the moving picture and `sheet` the paced page beneath: a forward turn
 * changes `sheet` first and slides the old picture away, while a backward turn slides the earlier
 * page in and changes `sheet` when it has arrived. `gesture` and `slide` keep taps, drags and
 * running animations from overlapping.
 */
#include "core/books/books.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "reading/books/book_text.h"
#include "reading/modes/type_write_round.h"
#include "reading/page/book_catalogue.h"
#include "reading/page/book_error_panel.h"
#include "reading/page/page_sheet.h"
#include "reading/page/read_read_page_node.h"

namespace {

constexpr float kFinishedPercent = 99.8f;
constexpr int kPagesPerProgressReport = 5;
// Each move of the slider starts this wait again, so only a slider at rest turns the page.
constexpr float kSliderRestSeconds = 0.5f;
/// A whole turn; and what a released page takes for the canvas's width, and at least.
constexpr float kTurnSeconds = 0.3f, kReleaseSeconds = 0.2f, kShortestReleaseSeconds = 0.05f;
/// A finger that goes back further than this in one move takes the turn back.
constexpr float kPullBackDistance = 10;
/// The speed's overlay shows after the first distance; each step of the second changes the slider by one of the others.
constexpr float kSwipeStartDistance = 50, kSwipeStepDistance = 20, kFasterStep = 10, kSlowerStep = -5;

}  // namespace

// Pages

/// A blank book leaves `pages` null.
void ReadReadPageNode::TurnChapter() {
  HOTFIX();
  const PageGeometry geometry =
      PageGeometry::Of(sheet->BoxSize(), static_cast<int>(settingsBar->Font()), IsChineseText(book->text));
  std::vector<int> chapterStarts;
  for (const BookText::Entry& entry : book->contents) chapterStarts.push_back(entry.offset);
  // Chapters are searched for in the text only if the book brings no contents of its own.
  if (chapterStarts.empty()) {
    for (const Chapter& chapter : FindChapters(book->text)) chapterStarts.push_back(chapter.offset);
  }
  // `try_emplace` builds a table only for a geometry not met before. Going back to an earlier font
  // finds its table, and the chapter starts gathered above go unused.
  const PageTable& table =
      pageTables.try_emplace(geometry, book->text, geometry, std::move(chapterStarts)).first->second;
  if (table.PageCount() == 0) return;
  pages = &table;
  // The slider counts pages from 1, the code from 0.
  mReadSpeed->SetRange(1, pages->PageCount());
  // A jump still waiting would turn to a number chosen under the old layout.
  sliderJump.Stop();
}

// Needs `pages`. A stored offset wins; with only a page known, the page is clamped, so page 120 of
// a book that now has 100 becomes index 99. Books with ids above the import range start again once
// read past 99.8 percent.
void ReadReadPageNode::RestorePlace(float percentRead) {
  const ReadingPrefs::Place stored = ReadingPrefs::GetPlace(mBookFileNameID, mBookName);
  const bool startsAgain = bookId > Books::kLastImportId && percentRead > kFinishedPercent;
  place = startsAgain         ? 0
          : stored.offset < 0 ? pages->StartOf(std::clamp(stored.page, 0, pages->PageCount() - 1))
                              : stored.offset;
  TurnPage(pages->PageAt(place));
}

// Needs a table with at least one page, since the clamp has no valid range otherwise.
void ReadReadPageNode::TurnPage(int page) {
  HOTFIX(page);
  CurrentPages = std::clamp(page, 0, pages->PageCount() - 1);
  // An offset already on this page is kept, not moved to the page's start. If the page covers 1000
  // to 1499, a place of 1250 stays 1250, and a new layout can find the same words again.
  if (pages->PageAt(place) != CurrentPages) place = pages->StartOf(CurrentPages);
  IsReadEnd = false;
  RestartPacing();
  ReadPercentage(CurrentPages);
  // Notifying would run `OnPageSliderMoved` and schedule another turn to this page.
  mReadSpeed->SetValueWithoutNotify(CurrentPages + 1);
  SetReadTime();
  catalogue->SetPage(*pages, CurrentPages);
  errorPanel->SetSubject(bookId, Utf::ToUtf8(pages->TextOf(CurrentPages)));
  ReadingPrefs::SetPlace(mBookFileNameID, mBookName, {CurrentPages, place});
  if (++Index == kPagesPerProgressReport) SendReadGressValue();
}

void ReadReadPageNode::RestartPacing() {
  sheet->Show(*pages, CurrentPages, static_cast<int>(settingsBar->Font()), Color::White());
  engine->SetStartGame(
      {readType, speed->SecondsPerCharacter(), pages->Geometry().NumberRows, settingsBar->GroupSize()});
}

// Takes the page as an argument so that a moving slider can preview numbers before `CurrentPages`
// changes.
void ReadReadPageNode::ReadPercentage(int page) {
  HOTFIX(page);
  mReadPackage->SetText(Format("{0}/{1}", page + 1, pages->PageCount()));
  mPageNumText->SetText(Format("{0} 页/ {1}页", page + 1, pages->PageCount()));
  mSppedProgressText->SetText(Format("{0:F1}%", pages->PercentAt(page)));
}

void ReadReadPageNode::SetBookCurrent() {
  HOTFIX();
  IsLastPage() ? ReachEnd() : OnLeftEvent();
}

void ReadReadPageNode::ReachEnd() {
  HOTFIX();
  if (mCountdownTimer) {
    FinishTraining();
    Toast("已完成阅读任务");
  }
  if (!IsPaced()) return Toast("已经是最后一页了");
  // Ending the stretch fills `murationFocus`, without which `OnViewReport` would send plain
  // progress and close the page.
  record.EndStretch();
  OpenSettingObj(true);
  IsReadEnd = true;
  OnViewReport();
}

void ReadReadPageNode::GetChapter(int offset) {
  HOTFIX(offset);
  sliderJump.Stop();
  // Set before the turn so that `TurnPage` keeps the chapter's own offset where the chapter begins
  // mid-page.
  place = offset;
  TurnPage(pages->PageAt(offset));
  OpenSettingObj(false);
}

void ReadReadPageNode::OnPageSliderMoved(float value) {
  HOTFIX(value);
  if (!pages) return;
  ReadPercentage(static_cast<int>(value) - 1);
  sliderJump.Stop();
  sliderJump = Delay(this, kSliderRestSeconds, [this] { SettlePageSlider(); });
}

void ReadReadPageNode::SettlePageSlider() {
  sliderJump.Stop();
  TurnPage(static_cast<int>(mReadSpeed->GetValue()) - 1);
}

// Turns. The sheet that moves is a picture of a page; the one that is paced lies still beneath it.

void ReadReadPageNode::OnLeftEvent() {
  HOTFIX();
  if (!IsRunning() || gesture != Gesture::None) return;
  // A backward slide turns its page only on completion, so it is finished before `CurrentPages` is
  // read.
  slide.Complete();
  // A page that waits for the reader's hand would otherwise never lead to the report.
  if (IsLastPage()) return engine->Progress().IsPageRead() || !IsPaced() ? ReachEnd() : void();
  LiftCurrentPage();
  SlideSheet(-Host()->Size().x, kTurnSeconds);
}

void ReadReadPageNode::OnRightSettingsEvent() {
  HOTFIX();
  if (!IsRunning() || gesture != Gesture::None) return;
  slide.Complete();
  if (CurrentPages == 0) return;
  BringPreviousPage();
  SlideSheet(0, kTurnSeconds, [this] { TurnPage(CurrentPages - 1); });
}

void ReadReadPageNode::LiftCurrentPage() {
  BgLine->SetActive(true);
  // The copy has to precede `TurnPage`, which redraws `sheet` with the next page.
  BgLine->CopyFrom(*sheet);
  BgLine->Host()->SetAnchoredPosition({0, 0});
  TurnPage(CurrentPages + 1);
}

void ReadReadPageNode::BringPreviousPage() {
  BgLine->SetActive(true);
  BgLine->Show(*pages, CurrentPages - 1, static_cast<int>(settingsBar->Font()), settingsBar->UnreadColor());
  BgLine->Host()->SetAnchoredPosition({-Host()->Size().x, 0});
}

void ReadReadPageNode::SlideSheet(float toX, float seconds, Action done) {
  slide = Tween::MoveAnchoredX(BgLine, toX, seconds).OnComplete([this, done] {
    // `done` changes the page beneath while the picture still covers it; hiding the picture first
    // would uncover the old page.
    if (done) done();
    BgLine->SetActive(false);
  });
}

// Gestures

void ReadReadPageNode::OnBeginDrag(const PointerEvent& event) {
  HOTFIX(event);
  if (!IsRunning()) return;
  slide.Complete();
  isPulledBack = false;
  swipeOriginY = event.pressPosition.y;
  if (!event.IsMostlyHorizontal()) {
    if (IsPaced()) gesture = Gesture::Speed;
  } else if (event.position.x > event.pressPosition.x) {
    // `gesture` stays `None`, so the rest of this drag is ignored.
    if (CurrentPages == 0) return;
    gesture = Gesture::PreviousPage;
    BringPreviousPage();
  } else if (IsLastPage()) {
    ReachEnd();
  } else {
    gesture = Gesture::NextPage;
    LiftCurrentPage();
  }
}

void ReadReadPageNode::OnDrag(const PointerEvent& event) {
  HOTFIX(event);
  if (gesture == Gesture::None || !IsRunning()) return;
  if (gesture == Gesture::Speed) return SwipeSpeed(event.position.y);
  const float width = Host()->Size().x, travel = event.position.x - event.pressPosition.x;
  const bool isForward = gesture == Gesture::NextPage;
  // Forward, the sheet moves by the finger's travel; backward, its right edge follows the finger.
  // With a width of 1000 and the finger at 300, it lies at -700.
  BgLine->Host()->SetAnchoredPosition({std::clamp(isForward ? travel : event.position.x - width, -width, 0.f), 0});
  const float onward = isForward ? -event.delta.x : event.delta.x;
  if (onward > 1) isPulledBack = false;
  // Going back past the starting point also takes the turn back. Slower backward moves of up to 10
  // leave the decision as it was.
  if (onward < -kPullBackDistance || (isForward ? travel >= 0 : travel <= 0)) isPulledBack = true;
}

void ReadReadPageNode::OnEndDrag(const PointerEvent& event) {
  HOTFIX(event);
  // Runs before `gesture` is cleared, since `ReleasePage` reads it. `IsRunning` is not asked, so a
  // drag cut short by a pause is still tidied up.
  if (gesture == Gesture::NextPage || gesture == Gesture::PreviousPage) ReleasePage();
  if (speedOverlay->IsActiveSelf()) OnSpeedChosen();
  speedOverlay->SetActive(false);
  gesture = Gesture::None;
}

void ReadReadPageNode::SwipeSpeed(float y) {
  const float rise = y - swipeOriginY;
  // From rest, a rise of 51 adds 10 and moves the origin there; the next step needs more than 20
  // from that point. One event makes one step, however far it went.
  if (std::abs(rise) <= (speedOverlay->IsActiveSelf() ? kSwipeStepDistance : kSwipeStartDistance)) return;
  speedOverlay->SetActive(true);
  speed->Nudge(rise > 0 ? kFasterStep : kSlowerStep);
  swipeOriginY = y;
}

void ReadReadPageNode::ReleasePage() {
  const float width = Host()->Size().x;
  // A forward sheet leaves unless pulled back; a backward sheet stays unless pulled back. A
  // forward drag from page 7 has already turned to 8, so pulling it back returns to 7.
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
