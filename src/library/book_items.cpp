/*
 * Fills the cells that show a book and opens its detail page from them. Each cell keeps its own
 * copy of the book, which OpenDetail hands on, so InitData has to come before a tap. The shelf's
 * cell adds the progress and watches for a long press.
 */
#include "library/book_items.h"

#include "core/assets/multilingual_manager.h"
#include "core/misc_utils.h"
#include "core/screens/node_manager.h"
#include "engine/input/input.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "library/detail/bibliographic_details_node.h"

using namespace protocol;

REFLECT(LibraryItem, HotFixBaseInheritMono, cover, nameText, authorText, desText, readingNumText, overTag, OpenDetail)
REFLECT(BookshelfItem, LibraryItem, mToggle, mDeleteToggle)
REFLECT(BookDetialItem, LibraryItem, mObjectBtn, mProgressStartTxt)

namespace {

constexpr double kLongPressSeconds = 0.5;
constexpr float kLongPressSlack = 24;

// From kFinishedPercent up a book counts as finished; below that 45.67 gives "已读 45.7%", and 0
// gives "未读".
std::string ProgressLabel(float percent) {
  if (percent >= Books::kFinishedPercent) return "已读完";
  // With the reading page's one decimal, so that both say the same.
  return percent > 0 ? Format("已读 {0:F1}%", percent) : "未读";
}

}  // namespace

void LibraryItem::InitData(const BookDetail& book) {
  HOTFIX(book);
  data = book;
  const bool isImported = Books::IsImported(book);
  cover->Show(book);
  nameText->SetText(Books::Title(book));
  if (authorText) authorText->SetText(isImported ? "自主导入" : Books::Configured(book, "Author"));
  if (desText) desText->SetText(Books::Configured(book, "BriefIntroduction"));
  if (readingNumText) readingNumText->SetText(isImported ? "" : Format("{0}人在读", book.readingnum()));
  if (overTag) overTag->SetActive(book.bookchoice());
}

void LibraryItem::OpenDetail() {
  HOTFIX();
  NodeManager::OpenNode<BibliographicDetailsNode>()->OpenDetailNode(data);
}

// This hides the base method and does not override it: through a `Ref<LibraryItem>` the progress
// would not be filled in.
void BookDetialItem::InitData(const BookDetail& book) {
  HOTFIX(book);
  LibraryItem::InitData(book);
  const std::string progress = ProgressLabel(Books::Progress(book));
  // Only one mark fits, and being read in part goes before missing chapters.
  const std::string mark = Books::IsReadInPart(book) ? Tr("31008000240") : Books::LacksChapters(book) ? "缺章 · " : "";
  mProgressStartTxt->SetText(mark + progress);
}

void BookDetialItem::OnPointerDown(const PointerEvent&) { holding = StartRoutine(WatchHold()); }

Routine BookDetialItem::WatchHold() {
  const Input& input = Service<Input>();
  const Vec2 start = input.PointerPosition();
  for (WaitRealSeconds hold(kLongPressSeconds); !hold.IsOver();) {
    co_await NextFrame();
    // The distance is taken from where the press began, so a slow drag adds up: three frames of 10
    // units make 30 and end the watch, which leaves scrolling free of long presses.
    if (!input.PointerHeld() || glm::distance(start, input.PointerPosition()) > kLongPressSlack) co_return;
  }
  onLongPress.Invoke();
}
