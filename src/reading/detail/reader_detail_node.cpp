/*
 * Shows the page on which a reading is set up and turns its controls into a ReadingRequest. A
 * detail reply enters through OpenDetailNode and RequestReaderDetailS2C, which shows the mode if
 * it changed, adapts the page to training or free reading and reloads the book row. For training,
 * a second request brings the day's progress. Both start buttons go through PrepareReading, which
 * reads the chosen book, the slider and the time tabs. The slider's speed is loaded in ShowMode
 * and stored again in Close.
 */
#include "reading/detail/reader_detail_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/language_constant_utils.h"
#include "core/guides/new_guide_manager.h"
#include "core/hooks/comment_hooks.h"
#include "core/media/audio_manager.h"
#include "core/misc_utils.h"
#include "core/platform/native_music_tools.h"
#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/common_popup_node.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "net/oss_utils.h"
#include "reading/detail/reader_book_row.h"
#include "reading/detail/reader_detail_guide.h"
#include "widgets/plan/train_progress_group.h"

using namespace protocol;

REFLECT(ReaderDetailNode, Node, titleTxt, useMethodTxt, theoryTxt, openDetialTheoryTxt, firstReadSpeedTxt, mMinuteTxt,
        GuideTxt, modeIcon, mSliderSpeed, mSpeedSlow, todayReadTitleObj, todayReadTipObj, todayReadTimeObj,
        readTimeContent, firstReadTime, guideAudioBtn, guideAudioOnObj, guideAudioOffObj, discussBtn, discussNumTxt,
        bookRow, mStep, trainProgressGroup, SetProGresTxt, SetHeoryIntroduce, OnAudioGuideButtonClick, OnHelpEvent,
        OnGoBookClickEvent, OnTeachingClick, OnDiscussClick)

namespace {

// The slider counts in steps of this size: its range is the mode's speeds divided by it, and a
// speed to show is the value times it.
constexpr float kStep = ReaderManager::kSpeedStep;
constexpr int kFoldedTheoryWidth = 60;
constexpr float kSecondsBetweenStarts = 2;

/// This page knows only the paced modes.
ReadType SetReadingType(int index) {
  const auto mode = static_cast<ReadType>(index);
  // Depends on the order of the enumerators. NONE, classical reading and numbers beyond them
  // become rhythmic reading.
  return mode > ReadType::NONE && mode < ReadType::CLASSICALREADING ? mode : ReadType::RHYTHMICREADING;
}

std::string Stressed(int number) { return Format("<color=#3cb560><size=48>{0}</size></color>", number); }

}  // namespace

std::string ReaderDetailNode::SpeedLine(float sliderValue, int characters) {
  const std::string speed = Stressed(static_cast<int>(sliderValue) * kStep) + "字/分钟";
  if (characters == 0) return speed;
  // Rounded up, in minutes below half an hour and in hours from there on: 29.2 minutes shows as 30
  // minutes, 30 as 1 hour and 61 as 2 hours.
  const double minutes = characters / (static_cast<double>(sliderValue) * kStep);
  return speed + " | 用时" +
         (minutes < 30 ? Stressed(std::ceil(minutes)) + "分钟" : Stressed(std::ceil(minutes / 60)) + "小时");
}

void ReaderDetailNode::OpenDetailNode(const RequestReaderDetail_S2C& reply) {
  HOTFIX_STATIC(reply);
  const auto open = NodeManager::GetNode<ReaderDetailNode>();
  (open ? open : NodeManager::OpenNode<ReaderDetailNode>())->RequestReaderDetailS2C(reply);
}

void ReaderDetailNode::Init() {
  HOTFIX();
  Node::Init();
  // Takes the reply to the request that ShowWithType sends for a training.
  MessageRoutes::ReplyTo(REQUEST_ABILITY_TRAINING_S2C).Add(this, &ReaderDetailNode::RequestAbilityTrainingS2C);
}

void ReaderDetailNode::EnterAnimationEndAction() {
  HOTFIX();
  Node::EnterAnimationEndAction();
  // Waits for the end of the entrance, since the guide places its card by where its targets are on
  // the screen.
  mStep->NewGuideEvent();
}

void ReaderDetailNode::RequestReaderDetailS2C(const RequestReaderDetail_S2C& reply) {
  HOTFIX(reply);
  // The recording's name and length must be set before ShowWithType, which can start playing it.
  audioName = reply.dub();
  dubTime = reply.dubtime();
  guideAudioBtn->SetActive(!audioName.empty());
  GuideTxt->SetText(Tr(ToString(reply.languagetips())));
  const int current = ReaderManager::Instance()->readerID;
  // A refresh for the same mode skips ShowMode, so the slider keeps the speed that the user has
  // set but not yet stored.
  if (std::exchange(readerId, current) != current) ShowMode();
  ShowWithType();
  discussBtn->SetActive(ReaderManager::Instance()->readerType != ReadingType::ReaderTraining);
  ShowDiscussCount(reply.discusscount());
  // A load still waiting for an earlier reply is given up, so that the row is filled from the
  // latest one.
  loadingBooks.Stop();
  loadingBooks = StartRoutine(bookRow->Load({reply.booklist().begin(), reply.booklist().end()}));
}

void ReaderDetailNode::OnDiscussClick() {
  HOTFIX();
  // The hook can be unset, and a tap then does nothing. The comment page gets the mode's id as
  // text and a callback that updates the count here.
  if (const auto& open = CommentHooks::Current().openComment)
    open(std::to_string(readerId), READER_DISCUSS_TYPE, {this, &ReaderDetailNode::ShowDiscussCount});
}

void ReaderDetailNode::ShowDiscussCount(int64_t count) {
  discussNumTxt->SetText(CommentCountLabel(count));
  // No comments yet: the button shows no count rather than a red 0.
  discussNumTxt->Host()->Parent()->SetActive(count > 0);
}

void ReaderDetailNode::RequestAbilityTrainingS2C(const Msg_S2C& msg) {
  HOTFIX(msg);
  trainProgressGroup->InitProgress(msg.requestabilitytraining().todaytask());
}

void ReaderDetailNode::ShowMode() {
  HOTFIX();
  mReadType = SetReadingType(readerId);
  titleTxt->SetText(ReaderManager::GetReaderName(readerId) + "阅读器");
  modeIcon->SetSprite(ReaderManager::GetReaderIcon(readerId));
  useMethodTxt->SetText(ReaderManager::GetReaderUseMethod(readerId));
  ShowTheory();

  const float slowest = ReaderManager::GetMinSpeed(readerId), fastest = ReaderManager::GetMaxSpeed(readerId);
  const float recommended = ReaderManager::GetRecommendedSpeed(readerId);
  // The recommended speed as a share of the range: with limits of 100 and 500, a recommended 200
  // puts the mark at 0.25 of the width. Both anchors take the same point, so the mark does not
  // stretch.
  const Vec2 mark(InverseLerp(slowest, fastest, recommended), 0);
  mSpeedSlow->SetAnchors(mark, mark);
  firstReadSpeedTxt->SetText(Format(Tr(LanguageConstantUtils::AddLanguage13), recommended));
  // The range goes in before the value, so that the stored speed meets this mode's limits and not
  // those of the mode shown before.
  mSliderSpeed->SetRange(slowest / kStep, fastest / kStep);
  mSliderSpeed->SetValue(ReaderManager::StoredSpeed(mReadType));
  SetProGresTxt();
}

void ReaderDetailNode::ShowWithType() {
  HOTFIX();
  const bool isTraining = ReaderManager::Instance()->readerType == ReadingType::ReaderTraining;
  for (const auto& part : {todayReadTitleObj, todayReadTimeObj}) part->SetActive(isTraining);
  if (!isTraining) return;
  MessageProcessor::SendHttpMessage(REQUEST_ABILITY_TRAINING_C2S);
  TrainGameGuide(!NewGuideManager::Instance()->IsFinishNewGuide());
}

// While the newcomer's guide is unfinished, hints and the recording take the place of the time
// tabs. With the tabs hidden, SelectReadTime falls back on the usual time.
void ReaderDetailNode::TrainGameGuide(bool isShowGuide) {
  HOTFIX(isShowGuide);
  for (const auto& hint : {todayReadTipObj, firstReadTime}) hint->SetActive(isShowGuide);
  readTimeContent->SetActive(!isShowGuide);
  PlayGudieAudio(isShowGuide);
}

float ReaderDetailNode::SelectReadTime() const {
  if (!readTimeContent->IsActive()) return ReadingRequest::kUsualSeconds;
  // Each tab is named by its seconds.
  return std::stof(readTimeContent->GetComponent<ToggleGroup>()->ActiveToggle()->Name());
}

void ReaderDetailNode::SetProGresTxt() {
  HOTFIX();
  mMinuteTxt->SetText(SpeedLine(mSliderSpeed->GetValue(), bookRow->CharacterCount()));
}

void ReaderDetailNode::SetHeoryIntroduce() {
  HOTFIX();
  theoryExpanded = !theoryExpanded;
  ShowTheory();
}

void ReaderDetailNode::ShowTheory() {
  const std::string theory = ReaderManager::GetReaderTheory(readerId);
  theoryTxt->SetText(theoryExpanded ? theory : MiscUtils::ReduceStringToLength(theory, kFoldedTheoryWidth));
  openDetialTheoryTxt->SetText(theoryExpanded ? "收起" : "展开");
}

// Starts or stops the recording and keeps the two button states in step with it. Without a
// recording nothing changes, not even isPlayAudio.
void ReaderDetailNode::PlayGudieAudio(bool isPlay) {
  HOTFIX(isPlay);
  if (audioName.empty()) return;
  isPlayAudio = isPlay;
  guideAudioOnObj->SetActive(isPlay);
  guideAudioOffObj->SetActive(!isPlay);
  // The timer of an earlier start must go first, or it would cut off the recording that is started
  // now.
  dubbing.Stop();
  if (!isPlay) return NativeMusicTools::StopMusic(true);
  const std::string file = audioName + ".mp3";
  AudioManager::Instance()->PlayMusicInBackground(
      MiscUtils::CheckAudio(OSSUtils::OssRootUrl() + "media/book_file/" + file, file), false);
  // The timer turns the button back once the recording's length has passed.
  dubbing = DelayReal(this, dubTime, [this] { PlayGudieAudio(false); });
}

void ReaderDetailNode::OnHelpEvent() {
  HOTFIX();
  CommonPopupNode::OpenCommonPopupNode(CommonPopupType::SpeedRegulation);
}

// Silences the recording first, so this happens even when there is no book to read. The slider's
// value is cut to a whole step, as SpeedLine does for the speed it shows.
std::optional<ReadingRequest> ReaderDetailNode::PrepareReading() {
  PlayGudieAudio(false);
  const BookDetail* book = bookRow->Chosen();
  if (book) return ReadingRequest{mReadType, *book, std::trunc(mSliderSpeed->GetValue()), SelectReadTime()};
  Toast(" 请先添加书到书架！");
  return {};
}

void ReaderDetailNode::OnGoBookClickEvent() {
  HOTFIX();
  const auto reading = PrepareReading();
  if (!reading || startPause.IsRunning()) return;
  // The delay has nothing to run at its end: its running state alone makes further taps within two
  // seconds start no second reading.
  startPause = DelayReal(this, kSecondsBetweenStarts, [] {});
  reading->Start(this);
}

void ReaderDetailNode::OnTeachingClick() {
  HOTFIX();
  if (const auto reading = PrepareReading()) reading->Teach();
}

void ReaderDetailNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  PlayGudieAudio(false);
  // Stored as the slider's own value, in steps, which is the form ShowMode puts back. It is read
  // before the base class closes the page.
  ReaderManager::StoreSpeed(mReadType, mSliderSpeed->GetValue());
  Node::Close(isActiveClose);
}
