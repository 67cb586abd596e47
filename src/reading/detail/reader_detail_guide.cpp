/*
 * Walks the user through highlighted parts of the page, one tap for each. NewGuideEvent fills a
 * queue of steps by what the preferences record as seen, ShowStep displays the first of them or
 * hides the guide when none is left, and OnInputMoseEvent takes the first away and shows the next.
 */
#include "reading/detail/reader_detail_guide.h"

#include "core/guides/new_guide_manager.h"
#include "core/reading/reader_manager.h"
#include "engine/io/prefs.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "widgets/guide/hollow_masks.h"

REFLECT(ReaderDetailGuide, HotFixBaseInheritMono, books, speed, time, closing, mask, page, captionCard, stepTitle,
        stepCaption, OnInputMoseEvent)

namespace {

constexpr const char *kSeenKey = "NoviceGuidance", *kTimeSeenKey = "NoviceBeginnerGuidance";
constexpr float kCaptionGap = 48;

bool IsTraining() { return ReaderManager::Instance()->readerType == ReadingType::ReaderTraining; }

}  // namespace

void ReaderDetailGuide::NewGuideEvent() {
  HOTFIX();
  if (IsActiveSelf()) return;
  if (IsTraining() && (!NewGuideManager::Instance()->IsFinishNewGuide() || Prefs::GetInt("IsOnceFinish") == 1)) return;
  if (!Prefs::GetInt(kSeenKey)) {
    remaining = {books, speed, IsTraining() ? time : closing};
  } else if (IsTraining() && !Prefs::GetInt(kTimeSeenKey)) {
    remaining = {time};
  }
  ShowStep();
}

void ReaderDetailGuide::ShowStep() {
  HOTFIX();
  SetActive(!remaining.empty());
  if (remaining.empty()) return;
  const Step& step = remaining.front();
  mask->SetTarget(step.target);
  stepTitle->SetText(step.title);
  stepCaption->SetText(step.caption);
  // The new caption can change the card's size, which is measured below.
  Layout::Rebuild();
  if (step.target->IsInside(page->Host()) && step.target->WorldRect().y < page->Host()->WorldRect().y)
    page->SetVerticalNormalizedPosition(0);

  const Rect hole = step.target->WorldRect(), screen = Host()->WorldRect();
  // The card goes below a target in the upper half and above one in the lower half. A hole 200
  // high and a card 300 high have their centres 250 + 48 = 298 apart.
  const float side = hole.Center().y > screen.Center().y ? -1 : 1;
  const float distance = (hole.height + captionCard->Size().y) / 2 + kCaptionGap;
  captionCard->SetPosition({screen.Center().x, hole.Center().y + side * distance});
}

void ReaderDetailGuide::OnInputMoseEvent() {
  HOTFIX();
  remaining.erase(remaining.begin());
  // Recorded after the last tap, so a guide broken off is not taken as seen. Finished in free
  // reading, it still leaves the time step for a later training.
  if (remaining.empty()) {
    Prefs::SetInt(kSeenKey, 1);
    if (IsTraining()) Prefs::SetInt(kTimeSeenKey, 1);
  }
  ShowStep();
}
