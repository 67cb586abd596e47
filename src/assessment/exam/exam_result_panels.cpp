/*
 * Shows certificates in three places: the latest result, the paged history and the lookup by
 * number. Each panel sends a request and fills itself when the reply reaches its listener, so
 * sending and showing are separate steps. The result panel fills two cards from one certificate
 * and remembers its number and claim status; a successful claim asks for the result again, which
 * refreshes both. The history keeps its place in a `PagedList` and adds rows from a routine that
 * can outlast the panel, so hiding the panel clears the pages and the rows together.
 */
#include "assessment/exam/exam_result_panels.h"

#include "assessment/exam/vsrt_authentication_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/eternal_game_object.h"
#include "core/platform/share_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/secondary_window.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "engine/base/date_time.h"
#include "engine/render/texture.h"
#include "engine/text/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "util/app_settings.h"
#include "widgets/animation/sequence_animation.h"
#include "widgets/scroll/scroll_rect_paged.h"

REFLECT(CardItem, HotFixBaseInheritMono, nameTxt, englishNameTxt, levleTxt, englishLvTxt, languageTxt,
        englishLanguageTxt, certificateNumberTxt, grantDateTxt, expirationDateTxt, erCode)
REFLECT(HistoryItem, HotFixBaseInheritMono, levelTxt, btnTxt, applyTimeTxt)
REFLECT(ExamHistoryPanl, HotFixBaseInheritMono, historyItemPfb, historyItemParent, bottomObj, nullObj, refreshObj,
        failedObj, scrollRectPage, OpenHistoryPanl)
REFLECT(ExamResultEnquiryPanl, HotFixBaseInheritMono, levelTxt, titleTxt, seeHistoryBtn, receiveBtn, downLoadBtn,
        btnClose, examHistoryPanl, content, nullTipsObj, loadingObj, sharePanl, rect, cardItem, shareCardItem, sAnim1,
        sAnim2)
REFLECT(AntiFakePanl, HotFixBaseInheritMono, inputCode, nameTxt, levelTxt, languageTxt, grantDateTxt, expirationDateTxt,
        statusTxt, researchBtn, nullObj, resultObj, Search)

using namespace protocol;

namespace {

constexpr int kNameWidth = 16, kEnglishNameWidth = 32;
/// The QR code is drawn at this many pixels a side, so that a camera can read it off a screen or a print.
constexpr int kQrCodeSide = 256;
constexpr float kSecondsBeforeRows = 0.1f;
// Channels are written out of 255 and divided down to the range 0 to 1, so 237 becomes about 0.93.
// The ".f" matters: integer division would give 0.
constexpr Color kEnglishLevel{237 / 255.f, 156 / 255.f, 91 / 255.f, 1};
constexpr Color kChineseLevel{96 / 255.f, 149 / 255.f, 230 / 255.f, 1};

// Takes milliseconds; a stamp in seconds would come out as a date early in 1970.
std::string LongDate(int64_t stamp) { return DateTime::FromUnixMilliseconds(stamp).ToString("yyyy年MM月dd日"); }

}  // namespace

// The card.

std::string CardItem::CertificatePage(const std::string& certNum) {
  // The setting replaces the server's address together with its slash, and nothing is inserted
  // before "#/", so a configured address must bring its own slash if it needs one. Number 42 ends
  // the address with "#/DownloadCertificate?certNum=42".
  const AppSettings& settings = AppSettings::Current();
  return settings.Get("certificatePageUrl", settings.serverUrl + "/") +
         Format("#/DownloadCertificate?certNum={0}", certNum);
}

void CardItem::InitCard(const VsrtExamCert& cert) {
  HOTFIX(cert);
  nameTxt->SetText(RuntimeTool::ReduceNickNameToLength(cert.realname(), kNameWidth));
  englishNameTxt->SetText(RuntimeTool::ReduceNickNameToLength(cert.englishname(), kEnglishNameWidth));
  levleTxt->SetText(cert.level());
  englishLvTxt->SetText(cert.level());
  // The flag selects the form of the language's name: true for `languageTxt`, false for the
  // bracketed one in `englishLanguageTxt`.
  languageTxt->SetText(VSRTAuthenticationManager::GetLanguageTypeName(cert.vsrtexamlanguage(), true));
  englishLanguageTxt->SetText(
      Format("({0})", VSRTAuthenticationManager::GetLanguageTypeName(cert.vsrtexamlanguage(), false)));
  certificateNumberTxt->SetText(cert.certnum());
  grantDateTxt->SetText(LongDate(cert.grantdate()));
  expirationDateTxt->SetText(LongDate(cert.expirationdate()));
  // If no code could be made, the image keeps what it showed before and the rest of the card still
  // stands.
  if (const TexturePtr code =
          RuntimeTool::EncodeString2QRCode(CertificatePage(cert.certnum()), kQrCodeSide, kQrCodeSide))
    erCode->SetTexture(code);
}

// The history.

void HistoryItem::InitData(const VsrtExamCert& cert) {
  HOTFIX(cert);
  thisVsrtExamCert = cert;
  applyTimeTxt->SetText(
      Format(Tr("81001002860"), DateTime::FromUnixMilliseconds(cert.grantdate()).ToString("yyyy.MM.dd")));
  levelTxt->SetText(Format(Tr("81001002870"), cert.level()));
  // Any status other than UNRECEIVED gets the second label.
  btnTxt->SetText(Tr(cert.certreceivestatus() == UNRECEIVED ? "81001002250" : "81001002260"));
}

void ExamHistoryPanl::OnCreate() {
  // Moves the indicator behind the rows before showing it, as rows added since the last pull would
  // otherwise follow it.
  const auto showPull = [this](bool isShow) {
    refreshObj->SetAsLastSibling();
    refreshObj->SetActive(isShow);
  };
  scrollRectPage->SetActions({this, &ExamHistoryPanl::Request}, {this, showPull});
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_HISTORY_VSRT_EXAM_RECORD_S2C,
                                              &ExamHistoryPanl::OnReply);
  // A failed later page leaves the rows already loaded in view; the failure notice appears just
  // when there are none. The scroller is told that the load is over here too, as after a success.
  MessageRoutes::ResultOf(REQUEST_USER_HISTORY_VSRT_EXAM_RECORD_C2S).failed.Add(this, [this] {
    pages.Fail();
    refreshObj->SetActive(false);
    if (itemList.empty()) failedObj->SetActive(true);
    scrollRectPage->PageLoadComplete();
  });
}

// Relies on `OnDisable` having emptied the list and reset the pages, so the request below starts
// from the beginning. The panel is activated first because `AddRows` adds nothing to an inactive
// one.
void ExamHistoryPanl::OpenHistoryPanl() {
  HOTFIX();
  Host()->SetActive(true);
  nullObj->SetActive(false);
  failedObj->SetActive(false);
  refreshObj->SetActive(true);
  Request();
}

void ExamHistoryPanl::Request() {
  HOTFIX();
  const std::optional<int> page = pages.Next();
  // No page to ask for means no request, so the scroller may call this freely.
  if (!page) return;
  RequestUserHistoryVsrtExamRecord_C2S request;
  request.set_page(*page);
  request.set_rows(pages.RowsPerPage());
  MessageProcessor::SendHttpMessage(request);
}

void ExamHistoryPanl::OnReply(const Msg_S2C& message) {
  HOTFIX(message);
  const RequestUserHistoryVsrtExamRecord_S2C& reply = message.requestuserhistoryvsrtexamrecord();
  // The order matters: `Take` runs just for a page that is awaited, so a stray reply cannot change
  // the paging state. If either refuses, the panel stays as it is.
  if (!pages.Awaits(reply.page()) || !pages.Take(reply.vsrtexamcert_size())) return;
  refreshObj->SetActive(false);
  failedObj->SetActive(false);
  // Judged by the whole list and not by this page, so an empty later page does not bring up the
  // notice for an empty history.
  nullObj->SetActive(pages.IsEmpty());
  if (reply.vsrtexamcert().empty()) return;
  // The routine runs on another object, so hiding this panel does not end it. It gets its own copy
  // of the records, because the message is just borrowed for this call.
  EternalGameObject::Instance()->StartRoutine(
      AddRows(this, {reply.vsrtexamcert().begin(), reply.vsrtexamcert().end()}));
}

// Static, with the panel and records passed by value, so that both stay valid in the coroutine
// across the wait.
Routine ExamHistoryPanl::AddRows(Ref<ExamHistoryPanl> panel, std::vector<VsrtExamCert> records) {
  co_await WaitRealSeconds(kSecondsBeforeRows);
  // The panel may have been destroyed or hidden during the wait. Rows added to a hidden one would
  // come after `OnDisable` had cleared the list.
  if (!panel || !panel->Host()->IsActive()) co_return;
  for (const VsrtExamCert& record : records) {
    const Ref<HistoryItem> row = Instantiate(panel->historyItemPfb, panel->historyItemParent);
    row->InitData(record);
    row->SetActive(true);
    panel->itemList.push_back(row);
  }
  // New rows are appended after these two, so both go back to the end: rows, then `bottomObj`,
  // then `refreshObj`.
  panel->bottomObj->SetAsLastSibling();
  panel->refreshObj->SetAsLastSibling();
  panel->scrollRectPage->PageLoadComplete();
}

// Resets the paging and the rows together; keeping either would make the next opening repeat rows
// or skip pages. A row may already be gone, hence the check.
void ExamHistoryPanl::OnDisable() {
  pages.Reset();
  for (const Ref<HistoryItem>& row : itemList)
    if (row) row->Host()->Destroy();
  itemList.clear();
}

// The result.

void ExamResultEnquiryPanl::OnCreate() {
  receiveBtn->onClick.Add(this, &ExamResultEnquiryPanl::Claim);
  downLoadBtn->onClick.Add(this, &ExamResultEnquiryPanl::DownloadCard);
  seeHistoryBtn->onClick.Add(this, [this] { examHistoryPanl->OpenHistoryPanl(); });
  btnClose->onClick.Add(this, [this] { GetComponent<SecondaryWindow>()->Close(); });
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_VSRT_EXAM_RESULT_S2C,
                                              &ExamResultEnquiryPanl::ShowResult);
  MessageRoutes::ResultOf(REQUEST_USER_VSRT_EXAM_RESULT_C2S).failed.Add(this, &ExamResultEnquiryPanl::ShowNoResult);
  MessageRoutes::ResultOf(REQUEST_USER_RECEIVE_VSRT_EXAM_CERT).succeeded.Add(this, [this](const auto&) {
    // Only once the server has the claim.
    Toast("81001002940");
    RequestUserReceiveVsrtExamCertResult();
  });
}

// Asks on the first showing alone. Later showings keep what was loaded, and a successful claim is
// what asks again.
void ExamResultEnquiryPanl::OnEnable() {
  if (hasAsked) return;
  hasAsked = true;
  Request();
}

void ExamResultEnquiryPanl::Request() {
  HOTFIX();
  loadingObj->SetActive(true);
  MessageProcessor::SendHttpMessage(REQUEST_USER_VSRT_EXAM_RESULT_C2S);
}

void ExamResultEnquiryPanl::RequestUserReceiveVsrtExamCertResult() {
  HOTFIX();
  Request();
}

void ExamResultEnquiryPanl::ShowResult(const Msg_S2C& message) {
  HOTFIX(message);
  InitCard(message.requestuservsrtexamresult().vsrtexamcert());
}

// Loading, content and the empty notice exclude one another: this and `InitCard` set all three, so
// no earlier state shows through.
void ExamResultEnquiryPanl::ShowNoResult() {
  HOTFIX();
  loadingObj->SetActive(false);
  content->SetActive(false);
  nullTipsObj->SetActive(true);
}

void ExamResultEnquiryPanl::InitCard(const VsrtExamCert& cert) {
  HOTFIX(cert);
  loadingObj->SetActive(false);
  content->SetActive(true);
  nullTipsObj->SetActive(false);
  // Kept for `SendClaim`, which runs later and has no certificate at hand.
  certNum = cert.certnum();
  levelTxt->SetText(Format(Tr("81001002870"), cert.level()));
  titleTxt->SetText(Format(Tr("81001002890"), cert.level()));
  // True means that the paper copy has not been claimed yet, which is what lets `Claim` proceed.
  isUnSaveVsrt = cert.certreceivestatus() == UNRECEIVED;
  cardItem->InitCard(cert);
  shareCardItem->InitCard(cert);
  // A certificate in neither language leaves the colour as it was.
  if (cert.vsrtexamlanguage() == ENGLISH) levelTxt->SetColor(kEnglishLevel);
  if (cert.vsrtexamlanguage() == CHINESE) levelTxt->SetColor(kChineseLevel);
}

void ExamResultEnquiryPanl::Claim() {
  HOTFIX();
  if (!isUnSaveVsrt) return Toast("81001002880");
  // Nothing is sent yet: the address comes first, and its callback sends the claim. Without the
  // hook, the press does nothing.
  if (const auto& edit = AccountHooks::Current().editOwnAddress) edit({this, [this] { SendClaim(); }}, true);
}

void ExamResultEnquiryPanl::SendClaim() {
  HOTFIX();
  RequestUserReceiveVsrtExamCert_C2S request;
  request.set_certnum(certNum);
  MessageProcessor::SendHttpMessage(request);
}

void ExamResultEnquiryPanl::DownloadCard() {
  HOTFIX();
  // Has to be visible while the picture is taken. The callback hides it again before the share
  // panel opens over the result.
  sharePanl->SetActive(true);
  UIUtils::PrintScreenLocal(rect, {this, [this](const Picture& picture) {
                                     sharePanl->SetActive(false);
                                     const TexturePtr card = Texture::Create(picture);
                                     ShareManager::Instance()->OpenSharePanelForImage("下载证书", card, {}, card);
                                   }});
}

void ExamResultEnquiryPanl::OnDisable() {
  // Also covers a panel that is closed while the picture is still being taken, so that `sharePanl`
  // is not left showing.
  if (sharePanl) sharePanl->SetActive(false);
  for (const Ref<SequenceAnimation>& animation : {sAnim1, sAnim2})
    if (animation) animation->Stop();
}

// The lookup.

void AntiFakePanl::OnCreate() {
  researchBtn->onClick.Add(this, &AntiFakePanl::Search);
  MessageEventPoolManager::AddMessageListener(this, REQUEST_USER_VSRT_EXAM_CERTIFICATE_S2C,
                                              &AntiFakePanl::ShowCertificate);
}

void AntiFakePanl::Search() {
  HOTFIX();
  const std::string number = inputCode->GetText();
  // An empty number is refused before any request, and an earlier result stays in view.
  if (number.empty()) return Toast("81001002900");
  RequestUserVsrtExamCertificate_C2S request;
  request.set_certnum(number);
  MessageProcessor::SendHttpMessage(request);
}

void AntiFakePanl::ShowCertificate(const Msg_S2C& message) {
  HOTFIX(message);
  const VsrtExamCert& cert = message.requestuservsrtexamcertificate().vsrtexamcert();
  nullObj->SetActive(false);
  resultObj->SetActive(true);
  nameTxt->SetText(cert.realname());
  levelTxt->SetText(cert.level());
  languageTxt->SetText(VSRTAuthenticationManager::GetLanguageTypeName(cert.vsrtexamlanguage(), true));
  grantDateTxt->SetText(LongDate(cert.grantdate()));
  expirationDateTxt->SetText(LongDate(cert.expirationdate()));
  if (cert.certstatusenum() == NORMAL) statusTxt->SetText(Tr("81001002780"));
  if (cert.certstatusenum() == EXPIRED) statusTxt->SetText(Tr("81001002790"));
}

// Returns to the state before a search. The input is cleared without notifying, so its change
// listeners do not run on a panel that is going away.
void AntiFakePanl::OnDisable() {
  inputCode->SetTextWithoutNotify("");
  nullObj->SetActive(true);
  resultObj->SetActive(false);
}
