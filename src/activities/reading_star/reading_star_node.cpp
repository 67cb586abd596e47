/*
 * Runs a reading contest's page, which shows the controls for the current period, a paged history
 * of past entries, a form for sending one in, and a full-screen photo viewer. The period, the
 * user's own entry and the attempts left sit in ActiveInfo, a shared record that outlives an
 * opening and is updated both by replies and by the page itself. History rows call back into the
 * page when tapped, and the form's picture slots report to it too. The form is guarded by its
 * submit handler, which is taken off while a contribution is on its way and put back if that
 * fails.
 */
#include "activities/reading_star/reading_star_node.h"

#include "activities/reading_star/reading_star_panl.h"
#include "core/misc_utils.h"
#include "core/runtime_tool.h"
#include "core/screens/secondary_window.h"
#include "core/tips/tip_manager.h"
#include "engine/media/picture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/text/utf.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/screen.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "net/oss_utils.h"
#include "util/platform/native_device.h"
#include "widgets/scroll/panel_scroll_rect_center.h"
#include "widgets/scroll/scroll_rect_paged.h"

REFLECT(ReadingPictureUpLoad, PictureSlot, node)
REFLECT(ReadingstarHistoryItem, HotFixBaseInheritMono, node, likeCount, time, nickName, visCount, icon, See)
REFLECT(ReadingStarNode, Node, putOut, applyObj, noHaveObj, checkObj, thisPanl, historyPanl, share, history,
        historyPanlWindow, PictureUploaders, submitBtn, shareTitle, shareContent, shareTitleCount, historyBtn, paged,
        historyRoot, item, nullTips, CurrefreshObj, rectTransforms, showAllImage, panel, layoutElements, images,
        ShowCount, applyBar, SubmitClick, OpenContribution, Clear)

using namespace protocol;

namespace {

constexpr int kTitleLimit = 20;
constexpr float kNotchShift = 120;
constexpr const char* kNotchedModel = "HUAWEI ANA-AN00";

}  // namespace

// Returned by reference, so what the page changes here, such as the visit count or the attempts
// left, is still there at its next opening.
ReadingStarActiveInfo& ReadingStarNode::ActiveInfo() { return Service<ReadingStarActiveInfo>(); }

void ReadingStarNode::UIAdapt() {
  HOTFIX();
  Node::UIAdapt();
  // The shift applies to one exact device model, and only where the page has its main object. The
  // offsets are set outright rather than added to, so running this twice gives the same layout.
  if (NativeDevice::Model() != kNotchedModel || !main) return;
  for (const auto& rect : rectTransforms) {
    rect->SetOffsetMax({0, -kNotchShift});
    rect->SetOffsetMin({0, 0});
  }
}

void ReadingStarNode::Init() {
  HOTFIX();
  Node::Init();
  pictures = PictureSlotRow({PictureUploaders.begin(), PictureUploaders.end()});
  // Each of these three callbacks sets the status bar style opposite to the one set where its
  // window is shown: the history turns it black on opening and light here. A change to one side
  // needs the same change on the other.
  history->action = {this, [this] { SetStatuBarStyle(StatuBarFontStyle::Light); }};
  historyPanlWindow->action = {this, [this] { SetStatuBarStyle(StatuBarFontStyle::Black); }};
  share->action = {this, [this] { SetStatuBarStyle(StatuBarFontStyle::Light); }};
  panel->onItemChanged.Add(this, [this](const Ref<SceneObject>& page) { ItemChange(page); });
  paged->SetActions({this, [this] { GetNextPage(); }}, {this, [this](bool show) { SetState(show); }});
  BtnClick();
  shareTitle->onValueChanged.Add(this, [this](const std::string& text) {
    // Utf::Length is used because the string's own size counts bytes: two Chinese characters take
    // six in UTF-8.
    shareTitleCount->SetText(std::to_string(Utf::Length(text)) + "/" + std::to_string(kTitleLimit));
  });
  // Registered once here and not per request, so this one handler serves every page of the
  // history.
  MessageEventPoolManager::AddMessageListener(this, REQUEST_READING_STAR_ON_RANK_LIST_S2C,
                                              &ReadingStarNode::RequestReadingStarOnRankList);
  // A failed request does not reach the reply handler, so the pager and the list's loading state
  // have to be released here, or the list would go on waiting.
  MessageRoutes::ResultOf(REQUEST_READING_STAR_ON_RANK_LIST_C2S).failed.Add(this, [this] {
    historyPages.Fail();
    paged->PageLoadComplete();
  });
  ResultRoute& contribution = MessageRoutes::ResultOf(REQUEST_USER_CONTRIBUTE_READING_STAR_C2S);
  contribution.succeeded.Add(this, [this](const auto&) { ContributionTaken(); });
  contribution.failed.Add(this, [this] { ContributionRefused(); });
  for (const auto& page : layoutElements) page->SetSize(Screen::Size());
}

void ReadingStarNode::BtnClick() {
  HOTFIX();
  const auto onClick = [this](const Ref<SceneObject>& control, std::function<void()> action) {
    const auto button = control->GetComponent<Button>();
    // Clearing this page's handlers first means that a second call to BtnClick leaves one handler
    // on each button, not two.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, std::move(action));
  };
  onClick(noHaveObj, [] { Toast("93002000010"); });
  onClick(checkObj, [] { Toast("93002000020"); });
  onClick(historyBtn, [this] {
    history->SetActive(true);
    SetStatuBarStyle(StatuBarFontStyle::Black);
  });
  onClick(applyObj, [this] { OpenContribution(); });
}

void ReadingStarNode::OpenContribution() {
  HOTFIX();
  share->SetActive(true);
  Clear();
  SetStatuBarStyle(StatuBarFontStyle::Black);
  submitBtn->onClick.RemoveAll(this);
  // SubmitClick takes its own handler off, so each opening of the form puts it back, after a
  // removal that keeps it single.
  submitBtn->onClick.Add(this, [this] { SubmitClick(); });
}

void ReadingStarNode::Open() {
  HOTFIX();
  Node::Open();
  // The old rows go before the pager is reset and the first page requested, so the new rows do not
  // land behind those of an earlier opening.
  for (const auto& row : items)
    if (row) row->Host()->Destroy();
  items.clear();
  historyPages.Reset();
  RequestRankList();
  // The entries that open the screen do not ask first, so it asks itself; without an answer it shows what it knew.
  MessageProcessor::RequestActive(READING_STAR_ACTIVE, {this, [this](const Msg_S2C& reply) {
                                                          const RequestActiveInfo_S2C& info = reply.requestactiveinfo();
                                                          if (info.has_readingstaractiveinfo())
                                                            ActiveInfo() = info.readingstaractiveinfo();
                                                          ShowPeriod();
                                                        }});
}

void ReadingStarNode::ShowPeriod() {
  HOTFIX();
  ReadingStarActiveInfo& info = ActiveInfo();
  // With no status known yet, from this opening or an earlier one, none of the period's controls
  // are switched on.
  if (!info.has_readingstarstatus()) return;
  switch (info.readingstarstatus()) {
    case AUDIT_PERIOD: checkObj->SetActive(true); break;
    case SHOW_PERIOD:
      // During the show period a user without an entry of their own gets no panel, and no visit is
      // sent.
      if (!info.has_thisreadingstarrecord()) break;
      putOut->SetActive(true);
      // The user's own view is counted locally before the panel is filled, so a count of 41 is
      // shown as 42 without waiting for the server.
      info.mutable_thisreadingstarrecord()->set_visitcount(info.thisreadingstarrecord().visitcount() + 1);
      Send(info.thisreadingstarrecord().recordid());
      thisPanl->ReflushSelf(info.thisreadingstarrecord());
      break;
    case CONTRIBUTE_PERIOD: ShowContributeControls(); break;
  }
}

void ReadingStarNode::ShowContributeControls() {
  // Exactly one of the two buttons is visible. ContributionTaken calls this again, so using the
  // last attempt swaps them at once.
  const bool hasTimes = ActiveInfo().lavetimes() != 0;
  applyBar->SetActive(true);
  applyObj->SetActive(hasTimes);
  noHaveObj->SetActive(!hasTimes);
}

void ReadingStarNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
  // No callback is passed, as the page is closing; the handler in install.cpp puts the reply into
  // ActiveInfo for the next opening.
  MessageProcessor::RequestActive(READING_STAR_ACTIVE);
}

void ReadingStarNode::Send(int64_t recordId) {
  HOTFIX(recordId);
  RequestReadingStarClickGood_C2S request;
  request.set_readingstaraction(VISIT);
  request.set_recordid(recordId);
  MessageProcessor::SendHttpMessage(request);
}

// The history

void ReadingStarNode::RequestRankList() {
  HOTFIX();
  const std::optional<int> page = historyPages.Next();
  if (!page) return;
  RequestReadingStarOnRankList_C2S request;
  request.set_page(*page);
  request.set_rows(historyPages.RowsPerPage());
  MessageProcessor::SendHttpMessage(request);
}

void ReadingStarNode::RequestReadingStarOnRankList(const Msg_S2C& reply) {
  HOTFIX(reply);
  const RequestReadingStarOnRankList_S2C& page = reply.requestreadingstaronranklist();
  // The pager has to accept the reply before any row is made; one that it rejects leaves the list
  // as it was.
  if (!historyPages.Take(page.thisreadingstarrecord_size())) return;
  for (const ThisReadingStarRecord& record : page.thisreadingstarrecord()) {
    const auto row = Instantiate(item, historyRoot);
    // A tap on the row goes through node, so it is set before Init makes the row visible.
    row->node = this;
    row->Init(record);
    items.push_back(row);
  }
  // Judged by all the rows loaded so far, so an empty later page does not bring up the tip over a
  // filled list.
  nullTips->SetActive(items.empty());
  paged->PageLoadComplete();
}

void ReadingStarNode::SetState(bool show) {
  HOTFIX(show);
  // Rows are created between calls, so the indicator's place at the end is set anew each time.
  CurrefreshObj->SetAsLastSibling();
  CurrefreshObj->SetActive(show);
}

void ReadingStarNode::GetNextPage() {
  HOTFIX();
  RequestRankList();
}

void ReadingStarNode::OpenRecord(const Ref<ReadingstarHistoryItem>& row) {
  HOTFIX(row);
  Send(row->starRecord.recordid());
  // Raised before both the row and the detail panel are filled, so the two show the same number.
  row->starRecord.set_visitcount(row->starRecord.visitcount() + 1);
  // Init assigns the record to itself here, which protobuf messages allow: copying from the same
  // object does nothing.
  row->Init(row->starRecord);
  historyPanlWindow->SetActive(true);
  historyPanl->ReflushSelf(row->starRecord);
  SetStatuBarStyle(StatuBarFontStyle::Light);
}

void ReadingStarNode::ShowLikes(const ThisReadingStarRecord& record) {
  HOTFIX(record);
  for (const auto& row : items) {
    // The search does not stop at the first match, so an entry that appears on two pages of the
    // history is updated in both rows.
    if (row->starRecord.recordid() != record.recordid()) continue;
    row->starRecord = record;
    row->likeCount->SetText(std::to_string(record.clicklikecount()));
  }
}

void ReadingstarHistoryItem::Init(const ThisReadingStarRecord& record) {
  HOTFIX(record);
  // The row keeps its own copy because the reply that the record comes from does not last as long
  // as the row; OpenRecord and ShowLikes work on this copy.
  starRecord = record;
  time->SetText(record.timestr());
  nickName->SetText(record.userbaseinfo().nickname());
  RuntimeTool::LoadHeadbySexOrUrl(record.userbaseinfo().sex(), record.userbaseinfo().headimgurl(), icon);
  visCount->SetText(std::to_string(record.visitcount()));
  likeCount->SetText(std::to_string(record.clicklikecount()));
  SetActive(true);
}

void ReadingstarHistoryItem::See() {
  HOTFIX();
  node->OpenRecord(this);
}

// The contribution form

void ReadingStarNode::Clear() {
  HOTFIX();
  shareTitle->SetText("");
  shareContent->SetText("");
  pictures.Reset();
}

void ReadingStarNode::UploadPicture() {
  HOTFIX();
  pictures.Added();
}

void ReadingStarNode::DeletePicture() {
  HOTFIX();
  pictures.Deleted();
}

void ReadingStarNode::SubmitClick() {
  HOTFIX();
  if (shareTitle->GetText().empty()) return Toast("标题不能为空");
  if (shareContent->GetText().empty()) return Toast("内容不能为空");
  // From here a second tap does nothing, so one form is not sent twice. It comes after the checks
  // for empty fields, which have to leave the button working.
  submitBtn->onClick.RemoveAll(this);
  ReportFeedBack_C2S();
}

void ReadingStarNode::ReportFeedBack_C2S() {
  HOTFIX();
  std::vector<std::string> jpegs;
  for (const TexturePtr& picture : pictures.Pictures()) jpegs.push_back(picture->GetPicture().EncodeJpeg());
  // A contribution without pictures skips the upload: the empty list contains no failed address,
  // so the request goes out with text alone.
  if (jpegs.empty()) return UploadJpg2ServerResult({});
  OSSUtils::Instance()->UploadFilesToOSS(std::move(jpegs), UploadFileType::Reading_Star,
                                         {this, [this](const auto& addresses) { UploadJpg2ServerResult(addresses); }});
}

/// The contribution is sent once every upload has answered. It counts only when the server takes it.
void ReadingStarNode::UploadJpg2ServerResult(const std::vector<std::string>& addresses) {
  HOTFIX(addresses);
  // An empty address marks a failed upload, and one is enough to hold everything back: if the
  // second of three fails, no request is sent.
  if (std::ranges::any_of(addresses, &std::string::empty)) {
    // A picture that could not be stored: the form stays, and may be sent again.
    Toast("图片上传失败，请重试");
    submitBtn->onClick.Add(this, [this] { SubmitClick(); });
    return;
  }
  RequestUserContributeReadingStar_C2S request;
  request.set_title(shareTitle->GetText());
  request.set_content(shareContent->GetText());
  for (const std::string& address : addresses) request.add_pictureurllist(address);
  MessageProcessor::SendHttpMessage(request);
}

void ReadingStarNode::ContributionTaken() {
  HOTFIX();
  Toast("投稿成功");
  ReadingStarActiveInfo& info = ActiveInfo();
  // Lowered locally so that the page need not ask again: 1 becomes 0, and a count already at 0
  // stays there.
  info.set_lavetimes(std::max(0, info.lavetimes() - 1));
  // The period may have moved on while the request was under way, in which case the contribution
  // controls are left alone.
  if (info.readingstarstatus() == CONTRIBUTE_PERIOD) ShowContributeControls();
  share->Close();
  SetStatuBarStyle(StatuBarFontStyle::Light);
}

void ReadingStarNode::ContributionRefused() {
  HOTFIX();
  // The form may have been reopened while the request was under way, which already put a handler
  // back; without this removal one tap would submit twice.
  submitBtn->onClick.RemoveAll(this);
  submitBtn->onClick.Add(this, [this] { SubmitClick(); });
}

// The slots of the form

void ReadingPictureUpLoad::PictureAdded() { node->UploadPicture(); }

void ReadingPictureUpLoad::PictureDeleted() { node->DeletePicture(); }

// The viewer

namespace {

/// A photo is shown a unit a pixel, and no wider than the page: reduced until its shorter side is half the page's width
/// or a little more, a phone's photo fits it, in a sixteenth of its pixels.
constexpr int kViewerDrawnSide = static_cast<int>(Screen::kReferenceSize.x / 2);

}  // namespace

void ReadingStarNode::SetSprites(const ThisReadingStarRecord& record, int index) {
  HOTFIX(record, index);
  // Set before the panel is centred, because a page change leads to ItemChange, which reads the
  // number of pictures and their addresses from cur.
  cur = record;
  // The pages are a fixed set: an entry with three pictures uses pages 0 to 2 and hides the rest.
  for (int i = 0; i < std::ssize(layoutElements); ++i) layoutElements[i]->SetActive(i < record.pictureurl_size());
  showAllImage->SetActive(true);
  if (index >= 0 && index < std::ssize(layoutElements)) panel->SetCenter(layoutElements[index], false);
  // Called directly as well as from ItemChange, so the photos load even if centring brings no page
  // change, as when the wanted page is already in the middle.
  ShowPhotosAround(index);
}

/// Only the page shown and its neighbours are decoded and held, the page shown first; the others are black until a
/// swipe comes near them.
void ReadingStarNode::ShowPhotosAround(int page) {
  // The smaller of the two counts, so an entry with more pictures than there are images does not
  // run past the end of either list.
  const int pages = std::min<int>(cur.pictureurl_size(), std::ssize(images));
  for (int i = 0; i < std::ssize(images); ++i) {
    images[i]->SetColor(Color::Black());
    // With page 4 shown, images 3, 4 and 5 are kept and the others released.
    if (std::abs(i - page) > 1) photos.Forget(images[i]);
  }
  // The order of the list is the order of the requests. On page 0 it gives 0 and 1, and -1 is
  // skipped.
  for (const int i : {page, page + 1, page - 1}) {
    if (i < 0 || i >= pages) continue;
    const Ref<Image> image = images[i];
    photos.Show(image, cur.pictureurl(i), kViewerDrawnSide, {}, [image] {
      // The black tint stays until the picture is there; white then lets its own colours through.
      // The native size can only be taken at this point, since it comes from the picture.
      image->SetColor(Color::White());
      image->SetNativeSize();
    });
  }
}

void ReadingStarNode::ItemChange(const Ref<SceneObject>& page) {
  HOTFIX(page);
  const auto found = std::ranges::find(layoutElements, page);
  // A page object outside the list has no index to load, so the counter and the photos stay as
  // they are.
  if (found == layoutElements.end()) return;
  const int shown = static_cast<int>(found - layoutElements.begin());
  // Positions count from 0 but are shown from 1: the third of five pictures reads 3/5.
  ShowCount->SetText(std::to_string(shown + 1) + "/" + std::to_string(cur.pictureurl_size()));
  ShowPhotosAround(shown);
}
