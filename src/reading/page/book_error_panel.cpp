/*
 * Gathers the kinds of fault ticked for one page and sends them with its text as a single report;
 * hiding the panel forgets the ticks but keeps the subject.
 */
#include "reading/page/book_error_panel.h"

#include "core/tips/tip_manager.h"
#include "engine/ui/toggle.h"
#include "net/message_processor.h"

REFLECT(BookErrorPanel, HotFixBaseInheritMono, choices, OnKindToggled, OnConFimBtnEvent)

void BookErrorPanel::SetSubject(int64_t newBookId, std::string newPageText) {
  bookId = newBookId;
  pageText = std::move(newPageText);
}

void BookErrorPanel::OnDisable() {
  bookErrorTypes.clear();
  // A notification here could run OnKindToggled and put kinds back into the list just emptied.
  for (const Ref<Toggle>& choice : choices) choice->SetIsOnWithoutNotify(false);
}

void BookErrorPanel::OnKindToggled(int kind) {
  HOTFIX(kind);
  // Flips membership without reading the toggle, so list and toggles must start out agreeing.
  if (std::erase(bookErrorTypes, kind) == 0) bookErrorTypes.push_back(kind);
}

void BookErrorPanel::OnConFimBtnEvent() {
  HOTFIX();
  if (bookErrorTypes.empty()) return Toast("没有选择问题！");
  protocol::ReportBookErrorInfo_C2S report;
  report.set_bookid(static_cast<int>(bookId));
  report.set_bookcontent(pageText);
  for (const int kind : bookErrorTypes) report.add_bookerrortype(static_cast<protocol::BookErrorType>(kind));
  // Hiding runs OnDisable, which empties the kinds, so the report is filled first.
  SetActive(false);
  Toast("感谢上报此问题");
  MessageProcessor::SendHttpMessage(report);
}
