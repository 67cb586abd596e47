/*
 * Fills the covers of the given books and, once confirmed, flies them one by one into the tab's
 * button, then reports the step to the guide manager and hides the panel.
 */
#include "library/shelf/send_books_guide_panl.h"

#include "core/guides/new_guide_manager.h"
#include "engine/tween/tween.h"
#include "library/book_items.h"

REFLECT(SendBooksGuidePanl, HotFixBaseInheritMono, canHideBox, btnReader, givenBooks, Confirm)

namespace {
constexpr float kFlightSeconds = 0.5f, kSecondsBetweenBooks = 0.15f;
}

void SendBooksGuidePanl::OnStart() {
  HOTFIX();
  protocol::BookDetail book;
  book.set_bookid(Books::kFirstTrialBook);
  for (const Ref<SceneObject>& cover : givenBooks) {
    cover->GetComponent<BookCover>()->Show(book);
    // The trial books have consecutive ids, so the order of givenBooks decides which cover shows
    // which.
    book.set_bookid(book.bookid() + 1);
  }
}

void SendBooksGuidePanl::Confirm() {
  HOTFIX();
  StartRoutine(FlyBooks());
}

Routine SendBooksGuidePanl::FlyBooks() {
  HOTFIX_ROUTINE();
  // Moved out first, or covers inside the box would vanish with it.
  for (const Ref<SceneObject>& cover : givenBooks) cover->SetParent(Host(), Keep::World);
  canHideBox->SetActive(false);
  for (const Ref<SceneObject>& cover : givenBooks) {
    Tween::Move(cover, btnReader->WorldRect().Center(), kFlightSeconds);
    Tween::Scale(cover, 0.f, kFlightSeconds).Ease(Ease::InQuad);
    co_await WaitSeconds(kSecondsBetweenBooks);
  }
  // Lets the last cover land before the step is reported.
  co_await WaitSeconds(kFlightSeconds);
  NewGuideManager::Instance()->SendMessageUserAction(protocol::ACTION_SEND_BOOK_GUIDE);
  SetActive(false);
}
