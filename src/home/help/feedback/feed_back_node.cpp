/*
 * Sends a user's report and lists the replies to earlier ones. A click on submit checks the form,
 * uploads the pictures, then posts the report with the addresses the upload gave; the answer
 * either empties and closes the form or enables the button again. The picture slots don't call the
 * screen: they raise events, and the screen updates its slot row and the counter. The reply panel
 * asks for one page at a time, while FeedBackNode listens for the answers and hands them to the
 * panel.
 */
#include "home/help/feedback/feed_back_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/id.h"
#include "core/eternal_game_object.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/tips/tip_manager.h"
#include "engine/base/date_time.h"
#include "engine/media/picture.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "net/oss_utils.h"
#include "widgets/scroll/scroll_rect_paged.h"
#include "zorl/core/event.h"

REFLECT(PictureUploader, PictureSlot, feedBackNode)
REFLECT(ReplyItem, HotFixBaseInheritMono, questionTxt, replyTxt, dateTxt)
REFLECT(ReceiveReplyPanel, HotFixBaseInheritMono, replyItemPfb, replyItemParent, nullObj, refreshObj, failedObj,
        scrollRectPage)
REFLECT(FeedBackNode, Node, receiveReplyPanel, options, contact, suggestTab, bugTab, optimizeTab, submitBtn,
        PictureUploaders, TextPictureCurCount, reduceNum, SubmitBtnClick)

using namespace protocol;
using Zorl::CoreModule::Event;

namespace {

/// The longest report, in the unit in which a Chinese character counts 2: the counter's 500 are characters of Chinese.
constexpr int kLongestText = 1000;
// Counted in characters by Utf::Length, not in the doubled width used for the longest text: five
// Chinese characters are enough, though their width is 10.
constexpr int kShortestText = 5;
constexpr int kJpegQuality = 75;
constexpr int kWideScreenTitle = 90, kNarrowScreenTitle = 64;
constexpr float kSecondsBeforeRows = 0.1f;

}  // namespace

// A picture slot.

void PictureUploader::PictureAdded() { Event::Invoke(ID::FeedbackNodePictureUploaded); }

void PictureUploader::PictureDeleted() { Event::Invoke(ID::FeedbackNodePictureDeleted); }

// A reply.

void ReplyItem::Init(const FeedbackReply& feedbackReply) {
  HOTFIX(feedbackReply);
  const int width = EternalGameObject::CanvasMatchMethod() == 1 ? kWideScreenTitle : kNarrowScreenTitle;
  questionTxt->SetText(RuntimeTool::ReduceNickNameToLength(feedbackReply.feedbacktitle(), width));
  replyTxt->SetText(feedbackReply.content());
  // The reply time is in milliseconds since 1970; a present-day time given in seconds would show
  // as a date in January 1970.
  dateTxt->SetText(DateTime::FromUnixMilliseconds(feedbackReply.replytime()).ToString("yyyy.MM.dd HH:mm:ss"));
}

// The replies.

void ReceiveReplyPanel::OnCreate() {
  // A failure has to reach the page list and the scroll view as well, or both would go on waiting
  // for the page. The failure notice depends on IsFirst, so a later page that fails leaves the
  // rows already listed without it.
  MessageRoutes::ResultOf(REQUEST_FEEDBACK_REPLY_LIST_C2S).failed.Add(this, [this] {
    pages.Fail();
    refreshObj->SetActive(false);
    failedObj->SetActive(pages.IsFirst());
    scrollRectPage->PageLoadComplete();
  });
}

void ReceiveReplyPanel::OnEnable() {
  // Later enablings stop here: the panel keeps its rows and its place in the page list instead of
  // asking for the first page again.
  if (hasStarted) return;
  hasStarted = true;
  const auto showPull = [this](bool isShow) {
    refreshObj->SetAsLastSibling();
    refreshObj->SetActive(isShow);
  };
  scrollRectPage->SetActions({this, &ReceiveReplyPanel::Request}, {this, showPull});
  refreshObj->SetActive(true);
  Request();
}

void ReceiveReplyPanel::Request() {
  HOTFIX();
  const std::optional<int> page = pages.Next();
  // Without a next page nothing is sent, and the failure notice stays as it is.
  if (!page) return;
  failedObj->SetActive(false);
  RequestFeedbackReplyList_C2S request;
  request.set_page(*page);
  request.set_rows(pages.RowsPerPage());
  MessageProcessor::SendHttpMessage(request);
}

void ReceiveReplyPanel::RefreshListOrNot(const Msg_S2C& message) {
  HOTFIX(message);
  const RequestFeedbackReplyList_S2C& reply = message.requestfeedbackreplylist();
  // The order matters: Take runs only for a page that is awaited, so an answer for another page is
  // dropped before it can change the page list or add rows.
  if (!pages.Awaits(reply.c2s().page()) || !pages.Take(reply.replies_size())) return;
  refreshObj->SetActive(false);
  nullObj->SetActive(pages.IsEmpty());
  if (reply.replies().empty()) return;
  EternalGameObject::Instance()->StartRoutine(RefreshList(this, {reply.replies().begin(), reply.replies().end()}));
}

// Runs on EternalGameObject rather than on the panel, so the wait can outlast the panel. That is
// why it is static, holds the panel by a handle that it checks after the wait, and owns a copy of
// the replies instead of pointing into the message.
Routine ReceiveReplyPanel::RefreshList(Ref<ReceiveReplyPanel> panel, std::vector<FeedbackReply> replies) {
  co_await WaitRealSeconds(kSecondsBeforeRows);
  if (!panel || !panel->Host()->IsActive()) co_return;
  for (const FeedbackReply& reply : replies) {
    const Ref<ReplyItem> row = Instantiate(panel->replyItemPfb, panel->replyItemParent);
    row->Init(reply);
    row->SetActive(true);
  }
  // The new rows were added under their parent after the refresh object, which goes back to the
  // end for the next pull.
  panel->refreshObj->SetAsLastSibling();
  panel->scrollRectPage->PageLoadComplete();
}

// The screen.

void FeedBackNode::Init() {
  HOTFIX();
  Node::Init();
  options->SetTextWithoutNotify("");
  contact->SetTextWithoutNotify("");
  // The row must be filled from the slots before ResetPictures, which resets it and shows its
  // count.
  pictures = PictureSlotRow({PictureUploaders.begin(), PictureUploaders.end()});
  ResetPictures();
  submitBtn->onClick.Add(this, &FeedBackNode::SubmitBtnClick);
  // A toggle reports being switched off too. Ignoring that makes the order of the two reports in a
  // change of tab irrelevant: the tab switched on decides the type. Until then the type is
  // PRODUCT_PROPOSAL.
  suggestTab->onValueChanged.Add(this, [this](bool isOn) {
    if (isOn) feedbackType = PRODUCT_PROPOSAL;
  });
  bugTab->onValueChanged.Add(this, [this](bool isOn) {
    if (isOn) feedbackType = BUG_FEED_BACK;
  });
  optimizeTab->onValueChanged.Add(this, [this](bool isOn) {
    if (isOn) feedbackType = DESIGN_OPTIMIZE;
  });
  options->onValueChanged.Add(this, [this](const std::string& text) {
    JudgeTextLimitStatus(text);
    // Reads the box again instead of using the text passed in, because the check above may have
    // shortened the box without raising another event.
    Remind(options->GetText());
  });
  // The slots raise these; the screen answers each once.
  Event::Subscribe(ID::FeedbackNodePictureUploaded, this, &FeedBackNode::UploadPicture);
  Event::Subscribe(ID::FeedbackNodePictureDeleted, this, &FeedBackNode::DeletePicture);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_FEEDBACK_REPLY_LIST_S2C, [this](const Msg_S2C& message) {
    receiveReplyPanel->GetComponent<ReceiveReplyPanel>()->RefreshListOrNot(message);
  });
  MessageRoutes::ResultOf(REPORT_FEEDBACK_C2S).succeeded.Add(this, [this](const auto&) { ShowFeedBackResult(true); });
  MessageRoutes::ResultOf(REPORT_FEEDBACK_C2S).failed.Add(this, [this] { ShowFeedBackResult(false); });
}

/// The counter counts what the limit counts: a Chinese character as 1 of its 500, a letter or digit as half of one.
void FeedBackNode::Remind(const std::string& text) {
  HOTFIX(text);
  const int width = MiscUtils::GetStringLengthByGBK(text);
  if (width > kLongestText) return;
  // Halves the width and rounds up, so a lone letter already counts: one Chinese character and one
  // letter have width 3 and show as 2 of 500.
  reduceNum->SetText(Format("{0}/{1}", (width + 1) / 2, defaultRamainWords));
}

/// The box holds no more than the limit: what goes past it, typed or pasted, is cut off, and the user is told.
void FeedBackNode::JudgeTextLimitStatus(const std::string& text) {
  HOTFIX(text);
  if (MiscUtils::GetStringLengthByGBK(text) <= kLongestText) return;
  // Truncate counts characters while the limit counts width, so one cut may not be enough. 600
  // Chinese characters have width 1200 and pass the first cut unchanged; the loop then drops one
  // at a time until 500 are left, at width 1000.
  std::string kept = Utf::Truncate(text, kLongestText);
  while (MiscUtils::GetStringLengthByGBK(kept) > kLongestText) kept = Utf::Truncate(kept, Utf::Length(kept) - 1);
  // Set without notifying, or the listener would start this check again from inside itself.
  options->SetTextWithoutNotify(kept);
  Toast("31015000030");
}

void FeedBackNode::SubmitBtnClick() {
  HOTFIX();
  const std::string text = options->GetText();
  if (Utf::Length(text) < kShortestText) return Toast("31015000040");
  if (contact->GetText().empty()) return Toast("联系方式不能为空");
  // Disabled before the upload starts, so a second press can't send the same report while the
  // first is under way. The failure paths enable it again through Reenable.
  submitBtn->SetInteractable(false);
  std::vector<std::string> jpegs;
  for (const TexturePtr& picture : pictures.Pictures()) jpegs.push_back(picture->GetPicture().EncodeJpeg(kJpegQuality));
  // A report without pictures skips the upload and goes straight to the sending step.
  if (jpegs.empty()) return UploadJpg2ServerResult({});
  OSSUtils::Instance()->UploadFilesToOSS(std::move(jpegs), UploadFileType::Feedback,
                                         {this, &FeedBackNode::UploadJpg2ServerResult});
}

/// A picture that could not be stored fails the report, which keeps what the user wrote.
void FeedBackNode::UploadJpg2ServerResult(const std::vector<std::string>& urlList) {
  HOTFIX(urlList);
  // An empty list passes this test, which lets a report without pictures through; a single empty
  // address among several stops the whole report.
  if (std::ranges::any_of(urlList, [](const std::string& url) { return url.empty(); })) {
    Toast("图片上传失败，请稍后再试");
    return Reenable();
  }
  ReportFeedback_C2S request;
  // Text and contact are read here and not at the click, so the report carries what the boxes hold
  // once the upload is over.
  request.set_content(options->GetText());
  request.set_phone(contact->GetText());
  request.set_feedbacktype(feedbackType);
  for (const std::string& url : urlList) request.add_imgurls(url);
  MessageProcessor::SendHttpMessage(request);
}

/// Only a success empties the form: after a failure, what was written and picked is still there to send again.
void FeedBackNode::ShowFeedBackResult(bool isSuccess) {
  HOTFIX(isSuccess);
  if (!isSuccess) {
    Toast("31015000020");
    return Reenable();
  }
  Toast("31015000010");
  options->SetTextWithoutNotify("");
  contact->SetTextWithoutNotify("");
  ResetPictures();
  Close(true);
}

void FeedBackNode::Reenable() { submitBtn->SetInteractable(true); }

void FeedBackNode::ResetPictures() {
  HOTFIX();
  pictures.Reset();
  ShowPictureCount();
}

void FeedBackNode::ShowPictureCount() {
  TextPictureCurCount->SetText(Format(Tr("31015000050"), pictures.Count(), pictures.Slots()));
}

void FeedBackNode::UploadPicture() {
  HOTFIX();
  // The row changes first, since the counter reads its number from it.
  pictures.Added();
  ShowPictureCount();
}

void FeedBackNode::DeletePicture() {
  HOTFIX();
  pictures.Deleted();
  ShowPictureCount();
}
