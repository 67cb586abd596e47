#include "reading/page/read_read_page_node.h"

#include "core/eternal_game_object.h"
#include "core/hooks/library_hooks.h"
#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/base/clock.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_processor.h"
#include "reading/books/book_loader.h"
#include "reading/modes/type_write_round.h"
#include "reading/page/book_catalogue.h"
#include "reading/page/book_error_panel.h"
#include "reading/page/page_sheet.h"
#include "util/platform/native_music_tools.h"
#include "util/platform/third_party_sdk_manager.h"
#include "util/ui_utils.h"

REFLECT(ReadReadPageNode, Node, sheet, BgLine, engine, mTurPage, mPauseGo, mAllReadGo, speedOverlay, mSliderObj,
        mAllFinish, mGuideObj, mSlider, countdownText, mStepObjList, NavigationSettings, speedProgressObj, NormalIcon,
        addSucessICon, mExit, panels, tabMarks, mReadSpeed, TextTitle, mPageNumText, mSppedProgressText, mReadPackage,
        mBookWordCount, settingsBar, speed, catalogue, errorPanel, SetBookCurrent, OnLeftEvent, OnRightSettingsEvent,
        GetChapter, OnExpandSettingsEvent, ShowPanel, OnTeachEvent, OnKnowOnEvent, OnGuideBtnEvent, OnDiscussEvent,
        OnPageSliderMoved, OnSpeedChosen, OnBackEvent, OnExitEvent, OnViewReport, OnIndividualiObjChildEvent,
        OnNighBtnEvent, OnDayBtnEvent, OnMarkColorChosen, OnPageFlipping, OnSetingActiveALL,
        OnTextSettingSliderValueChanged, OnTypefaceChosen, OnWindowCountChanged, OnBrightnessChanged)

namespace {

constexpr int kSecondsUntilShelved = 60, kNoPanel = -1, kSettingsPanel = 0;
constexpr float kUsualTrainingSeconds = 60, kSecondsUntilKeptAwake = 1, kFlashSeconds = 0.5f;
/// A frame that took longer was a stall, during which nobody read.
constexpr float kLongestFrame = 1;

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
  return page && !page->IsExit && !page->IsLeaving();
}

void ReadReadPageNode::OnCreate() { NativeMusicTools::StopMusic(true); }

void ReadReadPageNode::OnDestroy() {
  if (!EternalGameObject::Instance()) return;
  if (settingsBar && settingsBar->IsPlayingMusic()) NativeMusicTools::StopMusic(true);
  ThirdPartySdkManager::Instance()->SetCloseSleep();
}

void ReadReadPageNode::Open() {
  HOTFIX();
  Node::Open();
  MessageEventPoolManager::AddMessageListener(this, protocol::REQUEST_READER_SETTLE_S2C,
                                              &ReadReadPageNode::RequestReaderSettleS2C);
}

void ReadReadPageNode::EnterAnimationEndAction() {
  HOTFIX();
  Node::EnterAnimationEndAction();
  DelayReal(this, kSecondsUntilKeptAwake, [this] {
    if (!IsExit) ThirdPartySdkManager::Instance()->SetScreenSleep();
  });
}

void ReadReadPageNode::InitData(ReadType mode, const std::string& curChooseID, const std::string& bookurl,
                                int slideValue, const std::string& book_id, const std::string& BookFileNameID,
                                float readPageNum, float timeAllTime) {
  HOTFIX(mode, curChooseID, bookurl, slideValue, book_id, BookFileNameID, readPageNum, timeAllTime);
  if (pages) return;
  const Ref<ReaderManager> readers = ReaderManager::Instance();
  const std::optional<int> id = TryParseInt(book_id);
  book = BookLoader::Find(bookurl);
  if (!id || !book) return RefuseBook();

  readType = mode;
  bookId = *id;
  mCurChooseID = curChooseID;
  mBookName = bookurl;
  mBookFileNameID = BookFileNameID;
  settingsBar->LoadFont();
  catalogue->InitData(book, bookId, mCurChooseID);
  TurnChapter();
  if (!pages) return RefuseBook();

  protocol::RequestUserBookshelfBookTop_C2S toTop;
  toTop.add_booidlist(*id);
  MessageProcessor::SendHttpMessage(toTop);
  // The reading stays open, so that leaving it again sends the report again.
  MessageRoutes::ResultOf(protocol::REQUEST_READER_SETTLE_C2S).failed.Add(this, [this] {
    IsExit = false;
    record.ReportFailed();
    Toast("这次的阅读记录没有保存，请稍后再试");
  });

  TextTitle->SetText(ReaderManager::GetReaderName(static_cast<int>(readType)) + "阅读器");
  mBookWordCount->SetText(Format("{0}字", book->text.size()));
  ShowShelfMark(readers->IsRestAddbook);
  settingsBar->ShowControlsOfMode();
  InitSpeed(slideValue);
  settingsBar->RestoreSettings();
  RestorePlace(readPageNum);
  if (readers->readerType == ReadingType::ReaderTraining)
    GetTrain(timeAllTime == 0 ? kUsualTrainingSeconds : timeAllTime);
  if (IsPaced() && Prefs::GetInt(GuideKey()) != 1) OnTeachEvent();
}

void ReadReadPageNode::RefuseBook() {
  const Callback<> leave(this, [this] { CloseNodeScene(); });
  TipManager::Instance()->OpenTip(TipType::ChooseTip, "加载书目错误！", 0, leave, leave);
}

void ReadReadPageNode::Update() {
  const bool isInPlace = !animationMian->isSwitchAnimPlaying && !IsLeaving();
  const bool isReading = IsRunning() && isInPlace;
  engine->StartEffect(isReading && !IsReadEnd && !BgLine->IsActiveSelf());
  mTurPage->SetActive(isReading && engine->IsRestRead() && settingsBar->TurnsByHand());
  if (!isReading) return;

  const float seconds = std::min(Clock::DeltaTime(), kLongestFrame);
  const int before = record.WholeSeconds();
  record.Pass(seconds);
  if (before < kSecondsUntilShelved && record.WholeSeconds() >= kSecondsUntilShelved) AutoAddBookShelf();
  if (mCountdownTimer) CountDown(seconds);
}

void ReadReadPageNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  if (!isActiveClose || !pages) return Node::Close(isActiveClose);
  if (errorPanel->IsActiveSelf()) return errorPanel->SetActive(false);
  catalogue->Hide();
  Pause();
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
  IsExit = false;
  record.mReportTimer = 0;
  record.murationFocus.clear();
  ThirdPartySdkManager::Instance()->SetScreenSleep();
  OpenSettingObj(false);
}

// Pausing

void ReadReadPageNode::OnExpandSettingsEvent() {
  HOTFIX();
  if (!pages || isInGuide || IsExit || gesture != Gesture::None) return;
  IsOpen ? OpenSettingObj(false) : Pause();
  (IsOpen ? mAllReadGo : mPauseGo)->SetActive(false);
  if (IsPaced()) Flash(IsOpen ? mPauseGo : mAllReadGo);
}

void ReadReadPageNode::Pause() {
  if (IsOpen) return;
  record.EndStretch();
  ++record.mInterruptionsNum;
  OpenSettingObj(true);
}

void ReadReadPageNode::OpenSettingObj(bool isopen) {
  HOTFIX(isopen);
  slide.Complete();
  if (sliderJump.IsRunning()) SettlePageSlider();
  IsOpen = isopen;
  NavigationSettings->SetActive(isopen);
  ShowPanel(kNoPanel);
  const bool isPlayMusic = settingsBar->IsPlayingMusic();
  if (isPlayMusic) isopen ? NativeMusicTools::PauseMusic() : NativeMusicTools::ContinuePlay();
  EternalGameObject::Instance()->IsPlayingMusic = isPlayMusic && !isopen;
  if (!isopen && IsReadEnd) TurnPage(CurrentPages);
}

/// Choosing the panel that is open closes it.
void ReadReadPageNode::ShowPanel(int index) {
  HOTFIX(index);
  if (index != kNoPanel && panels.at(index)->IsActiveSelf()) index = kNoPanel;
  for (int i = 0; i < std::ssize(panels); ++i) {
    panels[i]->SetActive(i == index);
    tabMarks.at(i)->SetActive(i == index);
  }
  speedProgressObj->SetActive(index == kNoPanel);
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
