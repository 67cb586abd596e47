#include "reading/page/read_read_page_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/books/books.h"
#include "core/constants/id.h"
#include "core/eternal_game_object.h"
#include "core/hooks/library_hooks.h"
#include "core/kept_settlement.h"
#include "core/platform/native_music_tools.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/io/prefs.h"
#include "engine/platform/milestones.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "reading/books/book_loader.h"
#include "reading/modes/type_write_round.h"
#include "reading/page/book_catalogue.h"
#include "reading/page/book_error_panel.h"
#include "zorl/core/event.h"

REFLECT(ReadReadPageNode, Node, engine, mTurPage, mPauseGo, mAllReadGo, mSliderObj, mAllFinish, mGuideObj, NormalIcon,
        addSucessICon, mExit, mSlider, countdownText, mStepObjList, turner, settingsBar, speed, report, catalogue,
        errorPanel, SetBookCurrent, OnLeftEvent, OnRightSettingsEvent, GetChapter, OnExpandSettingsEvent, ShowPanel,
        OnTeachEvent, OnKnowOnEvent, OnGuideBtnEvent, CloseGuide, OnDiscussEvent, OnPageSliderMoved, OnSpeedChosen,
        OnBackEvent, OnExitEvent, OnViewReport, OnIndividualiObjChildEvent, OnNighBtnEvent, OnDayBtnEvent,
        OnMarkColorChosen, OnPageFlipping, OnSetingActiveALL, OnTextSettingSliderValueChanged, OnTypefaceChosen,
        OnWindowCountChanged, OnBrightnessChanged)

namespace {

constexpr int kSecondsUntilShelved = 60, kNoPanel = ReadingSettingsBar::kNoPanel,
              kSettingsPanel = ReadingSettingsBar::kSettingsPanel;
constexpr float kFinishedPercent = 99.8f;
constexpr float kUsualTrainingSeconds = 60, kSecondsUntilKeptAwake = 1, kFlashSeconds = 0.5f;
/// A frame that took longer was a stall, during which nobody read.
/// A longer gap between two frames is a stall of the machine rather than reading.
constexpr double kLongestFrame = 60;

std::string GuideKey() { return ReadingPrefs::Key("IsNewOpenGuide"); }

/// Shows a sign for a moment.
void Flash(const Ref<SceneObject>& sign) {
  Tween::Of(sign).Complete();
  sign->SetActive(true);
  Tween::Sequence(sign).AppendInterval(kFlashSeconds).AppendCallback([sign] { sign->SetActive(false); });
}

}  // namespace

bool ReadReadPageNode::IsStayReadNode() {
  const Ref<ReadReadPageNode> page = NodeManager::GetNode<ReadReadPageNode>();
  return page && !page->report->IsReporting() && !page->IsLeaving();
}

void ReadReadPageNode::OnCreate() {
  NativeMusicTools::StopMusic(true);
  Zorl::CoreModule::Event::Subscribe(ID::ApplicationFocusChanged, this, &ReadReadPageNode::OnApplicationFocus);
}

/// A book left open while the phone does something else is not being read: it waits behind its menu, as it does when
/// the reader pauses, and nothing of that time is counted.
void ReadReadPageNode::OnApplicationFocus(bool hasFocus) {
  HOTFIX(hasFocus);
  // A phone may end an app that it has put away: the pause tells the reading so far.
  if (!hasFocus && !isInGuide && !IsLeaving() && !report->IsReporting()) Pause();
}

void ReadReadPageNode::OnDestroy() {
  if (!EternalGameObject::Instance()) return;
  if (settingsBar && settingsBar->IsPlayingMusic()) NativeMusicTools::StopMusic(true);
  ThirdPartySdkManager::Instance()->SetCloseSleep();
}

void ReadReadPageNode::Open() {
  HOTFIX();
  Node::Open();
  report->Listen();
}

void ReadReadPageNode::EnterAnimationEndAction() {
  HOTFIX();
  Node::EnterAnimationEndAction();
  Milestones::TellAtCompletePicture("page-at-rest");
  DelayReal(this, kSecondsUntilKeptAwake, [this] {
    if (!report->IsReporting()) ThirdPartySdkManager::Instance()->SetScreenSleep();
  });
}

void ReadReadPageNode::InitData(ReadType mode, const std::string& curChooseID, const std::string& bookurl,
                                int slideValue, const std::string& book_id, const std::string& BookFileNameID,
                                float readPageNum, float timeAllTime) {
  HOTFIX(mode, curChooseID, bookurl, slideValue, book_id, BookFileNameID, readPageNum, timeAllTime);
  if (turner->HasPages()) return;
  const Ref<ReaderManager> readers = ReaderManager::Instance();
  const std::optional<int> id = TryParseInt(book_id);
  book = BookLoader::Find(bookurl);
  if (!id || !book) return RefuseBook();

  readType = mode;
  bookId = *id;
  mCurChooseID = curChooseID;
  if (bookTitle.empty()) bookTitle = curChooseID;
  settingsBar->LoadFont();
  // The parts all see the book as it is now; the turner alone takes in what is made later, and tells the rest.
  book->TakeMade();
  catalogue->InitData(book, bookId, mCurChooseID, bookTitle);
  turner->InitData(book, BookFileNameID, bookurl);
  if (!turner->TurnChapter()) return RefuseBook();
  bookFile = bookurl;
  if (book->IsWhole()) TellIfCut();

  protocol::RequestUserBookshelfBookTop_C2S toTop;
  toTop.add_booidlist(*id);
  MessageProcessor::SendHttpMessage(toTop);
  // The reading stays open, so that leaving it again sends the report again.
  MessageRoutes::ResultOf(protocol::REQUEST_READER_SETTLE_C2S).failed.Add(this, [this] {
    // A report of the reading so far that fails loses nothing: the next carries the whole reading.
    if (!report->IsReporting()) return;
    report->Cancel();
    Toast("这次的阅读记录没有保存，请稍后再试");
  });
  // The reading so far, told as it goes, is told again by the next report.
  KeptSettlement::Listen(protocol::REQUEST_READER_SETTLE_C2S, this, {this, [this] { report->OnViewReport(); }}, {},
                         "继续阅读", [this] { return report->IsReporting() || IsLeaving(); });

  ShowBookSize();
  ShowShelfMark(readers->IsRestAddbook);
  settingsBar->ShowControlsOfMode();
  InitSpeed(slideValue);
  settingsBar->RestoreSettings();
  turner->RestorePlace(bookId > Books::kLastImportId && readPageNum > kFinishedPercent);
  if (readers->readerType == ReadingType::ReaderTraining)
    GetTrain(timeAllTime == 0 ? kUsualTrainingSeconds : timeAllTime);
  if (IsPaced() && Prefs::GetInt(GuideKey()) != 1) OnTeachEvent();
}

void ReadReadPageNode::ShowBookSize() {
  // The size of a book that grows is told by estimate until it is whole.
  const int characters = static_cast<int>(std::ssize(book->Text()) / book->MadeShare());
  settingsBar->ShowBook(ReaderManager::GetReaderName(static_cast<int>(readType)), characters);
}

void ReadReadPageNode::OnBookWhole() {
  ShowBookSize();
  // The bar's slider and the catalogue are of the whole book.
  if (settingsBar->IsOpen()) turner->CutWhole();
  catalogue->OnBookWhole();
  TellIfCut();
}

void ReadReadPageNode::TellIfCut() {
  if (book->Failure().empty()) return;
  EngineLog::Warning("the rest of the book could not be read: " + book->Failure());
  Books::KeepReadInPart(bookFile);
  TipManager::Instance()->OpenTip(TipType::AlertTip, Tr(book->IsTooLarge() ? "31008000220" : "31008000230"));
}

void ReadReadPageNode::RefuseBook() {
  const Callback<> leave(this, [this] { CloseNodeScene(); });
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "加载书目错误！", 0, leave, leave);
}

bool ReadReadPageNode::IsRunning() const { return turner->IsAtPlace() && !settingsBar->IsOpen() && !isInGuide; }

/// Once a page shows, the rest of the page follows it.
void ReadReadPageNode::OnPageShown() {
  IsReadEnd = false;
  const PageTable& pages = turner->Pages();
  const int page = turner->CurrentPage();
  speed->SetReadTime();
  report->Record().ShowPage(pages.EndOf(page) - pages.StartOf(page));
  catalogue->SetPage(pages, page);
  errorPanel->SetSubject(bookId, Utf::ToUtf8(pages.TextOf(page)));
  report->CountPage();
}

void ReadReadPageNode::Update() {
  report->Record().Show({engine->CharactersRead(), engine->SecondsPaced()});
  const bool isInPlace = !animationMian->isSwitchAnimPlaying && !IsLeaving();
  const bool isReading = IsRunning() && isInPlace;
  engine->StartEffect(isReading && !IsReadEnd && !turner->IsSliding());
  mTurPage->SetActive(isReading && engine->IsRestRead() && settingsBar->TurnsByHand());
  if (!isReading) return;

  // The wall clock between frames: a held page lets the window rest, and its frames come seldom, but every second of
  // it is read. While the phone has put the app away, its clock holds and nothing counts.
  const double seconds = Clock::TimeScale() > 0 ? std::min<double>(Clock::RealDeltaTime(), kLongestFrame) : 0;
  ReadingRecord& record = report->Record();
  const int before = record.WholeSeconds();
  report->Pass(seconds, engine->Progress().IsPageRead());
  if (before < kSecondsUntilShelved && record.WholeSeconds() >= kSecondsUntilShelved) AutoAddBookShelf();
  if (mCountdownTimer) CountDown(static_cast<float>(seconds));
}

void ReadReadPageNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  if (!isActiveClose || !turner->HasPages()) return Node::Close(isActiveClose);
  // The back key closes what lies over the page first.
  if (errorPanel->IsActiveSelf()) return errorPanel->SetActive(false);
  if (catalogue->IsOpen()) return catalogue->Hide();
  // Leaving ends the reading, and interrupts nothing.
  Pause(false);
  OnExitEvent();
}

void ReadReadPageNode::CloseNodeScene() {
  HOTFIX();
  settingsBar->StopMusic();
  Node::Close(true);
}

void ReadReadPageNode::ResetReportTimer() {
  HOTFIX();
  // The report had pushed the page aside.
  animationMian->PlayAnimMoveHalf(false, animationMian, animationMian);
  report->ReadOn();
  ThirdPartySdkManager::Instance()->SetScreenSleep();
  OpenSettingObj(false);
}

void ReadReadPageNode::ReachEnd() {
  HOTFIX();
  turner->ReachEnd();
  if (mCountdownTimer) {
    FinishTraining();
    Toast("已完成阅读任务");
  }
  if (!IsPaced()) return Toast("已经是最后一页了");
  report->Record().EndStretch();
  OpenSettingObj(true);
  IsReadEnd = true;
  report->OnViewReport();
}

// Pausing

void ReadReadPageNode::OnExpandSettingsEvent() {
  HOTFIX();
  if (!turner->IsAtPlace() || isInGuide || report->IsReporting() || turner->IsTouched()) return;
  settingsBar->IsOpen() ? OpenSettingObj(false) : Pause();
  const bool isOpen = settingsBar->IsOpen();
  (isOpen ? mAllReadGo : mPauseGo)->SetActive(false);
  if (IsPaced()) Flash(isOpen ? mPauseGo : mAllReadGo);
}

void ReadReadPageNode::Pause(bool isInterruption) {
  if (settingsBar->IsOpen()) return;
  ReadingRecord& record = report->Record();
  record.EndStretch();
  OpenSettingObj(true);
  if (!isInterruption) return;
  ++record.mInterruptionsNum;
  // A stretch has ended: the reading so far is told and its place kept, so that a kill loses nothing of it.
  report->ReportSoFar();
}

void ReadReadPageNode::OpenSettingObj(bool isopen) {
  HOTFIX(isopen);
  turner->Settle();
  // The bar's slider and the catalogue are of the whole book.
  if (isopen) turner->CutWhole();
  settingsBar->Open(isopen);
  if (!isopen && IsReadEnd) turner->TurnPage(turner->CurrentPage());
}

// The guide: the gestures, then the settings, then the top bar.

void ReadReadPageNode::OnTeachEvent() {
  HOTFIX();
  isInGuide = true;
  mGuideObj->SetActive(true);
}

void ReadReadPageNode::OnKnowOnEvent() {
  HOTFIX();
  indexGuide = 0;
  mGuideObj->SetActive(false);
  OpenSettingObj(true);
  ShowPanel(kSettingsPanel);
  mStepObjList.front()->SetActive(true);
}

void ReadReadPageNode::OnGuideBtnEvent() {
  HOTFIX();
  mStepObjList.at(indexGuide)->SetActive(false);
  ShowPanel(kNoPanel);
  if (++indexGuide < std::ssize(mStepObjList)) return mStepObjList[indexGuide]->SetActive(true);
  Prefs::SetInt(GuideKey(), 1);
  isInGuide = false;
  OpenSettingObj(false);
}

void ReadReadPageNode::CloseGuide() {
  HOTFIX();
  const bool isOnSteps = !mGuideObj->IsActiveSelf();
  mGuideObj->SetActive(false);
  for (const Ref<SceneObject>& step : mStepObjList) step->SetActive(false);
  ShowPanel(kNoPanel);
  Prefs::SetInt(GuideKey(), 1);
  isInGuide = false;
  if (isOnSteps) OpenSettingObj(false);
}

// A training task's countdown

void ReadReadPageNode::GetTrain(float timeAllTime) {
  HOTFIX(timeAllTime);
  mExit->SetActive(false);
  mSliderObj->SetActive(true);
  mSlider->SetRange(0, std::max(1.f, timeAllTime));
  mCountdownTimer = timeAllTime;
  CountDown(0);
}

void ReadReadPageNode::CountDown(float seconds) {
  *mCountdownTimer -= seconds;
  if (*mCountdownTimer <= 0) return FinishTraining();
  const int remaining = CeilToInt(*mCountdownTimer);
  // The next second shows on time, though the page be still.
  if (Clock::TimeScale() > 0) Clock::WakeWithin((*mCountdownTimer - (remaining - 1)) / Clock::TimeScale());
  mSlider->SetValue(remaining);
  countdownText->SetText(UIUtils::GetTimeStrToMS(remaining));
}

void ReadReadPageNode::FinishTraining() {
  HOTFIX();
  mCountdownTimer.reset();
  mSliderObj->SetActive(false);
  mAllFinish->SetActive(true);
}

// The shelf

void ReadReadPageNode::AutoAddBookShelf() {
  HOTFIX();
  if (NodeManager::GetNode(LibraryHooks::kDetailsNode) && !addSucessICon->IsActiveSelf()) SetOnShelf(true);
}

void ReadReadPageNode::OnDiscussEvent() {
  HOTFIX();
  SetOnShelf(NormalIcon->IsActiveSelf());
}

void ReadReadPageNode::SetOnShelf(bool isOnShelf) {
  ShowShelfMark(isOnShelf);
  LibraryHooks::Current().detailsShelved(isOnShelf);
  MessageProcessor::RequestBookManageC2S(ToString(bookId), isOnShelf);
}

void ReadReadPageNode::ShowShelfMark(bool isOnShelf) {
  NormalIcon->SetActive(!isOnShelf);
  addSucessICon->SetActive(isOnShelf);
}
