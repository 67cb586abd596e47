/*
 * Runs the shared part of a teaching page: a timed demonstration on a sample passage, a video and
 * the step on to the book. OpenFor picks the page by mode and hands it the request, and
 * GetReadData starts Demonstrate. That routine asks the subclass for its Script, keeps the time
 * and calls ShowStep, which draws through Reveal, RectOf and Place.
 */
#include "reading/teaching/reading_teaching_node.h"

#include "core/constants/constant_utils.h"
#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/base/clock.h"
#include "engine/media/video_player.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "engine/ui/text.h"

REFLECT(ReadingTeachingNode, Node, titleTxt, mPositionText, captions, markers, mBlurMask, PlayBtn, mMaskObj,
        videoPlayer, OnResetEvent, OnPlayEvent, OnBookPlayBtnAudioEvent)

namespace {

/// In the order of the modes.
constexpr const char* kPages[] = {"ReadingRhythmTeachingNode",     "ReadingWindowReaderTeachingNode",
                                  "ReadingLineTeachingNode",       "ReadingHalfTeachingNode",
                                  "ReadingCharactersTeachingNode", "ReadingBilateralTeachingNode"};

constexpr float kStartDelay = 1.5f, kEndDelay = 0.8f;
/// From the start: when the second and the third caption come, and when the steps go on after the last of two or three.
constexpr float kCaptionTimes[] = {4, 8.5f}, kResumeTimes[] = {6.5f, 9.5f};

}  // namespace

void ReadingTeachingNode::OpenFor(const ReadingRequest& reading) {
  HOTFIX_STATIC(reading);
  // Mode 1 is the first page, so the list has to follow the numeric order of the modes. Modes 0
  // and 7 fall outside it and throw.
  const int index = static_cast<int>(reading.mode) - 1;
  if (index < 0 || index >= std::ssize(kPages)) throw std::invalid_argument("that mode has no teaching page");
  NodeManager::Cast<ReadingTeachingNode>(NodeManager::OpenNode(kPages[index]))->GetReadData(reading);
}

void ReadingTeachingNode::GetReadData(const ReadingRequest& reading) {
  HOTFIX(reading);
  request = reading;
  titleTxt->SetText(ReaderManager::GetReaderName(static_cast<int>(request.mode)) + "速读教学");
  videoPlayer->onError.Add(this, [](const std::string&) { Toast("视频加载失败，请稍后再试"); });
  demonstration.Stop();
  demonstration = StartRoutine(Demonstrate(kStartDelay));
}

std::u16string ReadingTeachingNode::Passage() const {
  return u"清晨，小船悄悄离开了码头。河面上飘着一层薄雾，两岸的芦苇随风轻轻摇晃。爷爷坐在船尾慢慢摇橹，我趴在船头数鱼。"
         u"太阳一点点升起来。雾散了，一群白鹭从水边飞起，越飞越高，一直飞到天边。";
}

Routine ReadingTeachingNode::Demonstrate(float delay) {
  HOTFIX_ROUTINE(delay);
  mBlurMask->SetActive(false);
  for (const Ref<SceneObject>& marker : markers) marker->SetActive(false);
  // The bilateral page never calls Reveal itself, so its whole passage has to be shown here.
  Reveal(request.mode == ReadType::BILATERALREADING ? Length() : 0);
  ShowCaption(0);
  co_await WaitSeconds(delay);

  // Everything is timed from one start, so that no step's surplus is lost.
  const Script script = GetScript();
  // Needs two or three captions: two give index 0 and a resume at 6.5 seconds, three give index 1
  // and 9.5.
  const int laterCaptions = static_cast<int>(captions.size()) - 1;
  const double resume = kResumeTimes[laterCaptions - 1];
  double time = 0;
  for (int step = 0; step < script.steps; time += Clock::DeltaTime()) {
    ShowCaption(std::count_if(kCaptionTimes, kCaptionTimes + laterCaptions, [time](float due) { return time >= due; }));
    // With half-second steps, one opening step and two captions, step 1 shows at once and holds
    // until 6.5 seconds; step 2 comes then and step 3 at 7.
    const int due = time < resume ? std::min<int>(1 + time / script.stepSeconds, script.openingSteps)
                                  : script.openingSteps + 1 + static_cast<int>((time - resume) / script.stepSeconds);
    // A slow frame can jump over several steps, so ShowStep must draw its full state from the
    // number alone. The cap ensures that the last step is shown.
    if (due > step) ShowStep(step = std::min(due, script.steps));
    co_await NextFrame();
  }
  co_await WaitSeconds(kEndDelay);
  mBlurMask->SetActive(true);
}

void ReadingTeachingNode::ShowCaption(int index) {
  for (int i = 0; i < std::ssize(captions); ++i) captions[i]->SetActive(i == index);
}

void ReadingTeachingNode::Reveal(int count, const std::string& tail) {
  // Cutting happens in UTF-16, before the conversion, so no character is split. A count beyond the
  // end shows the whole passage.
  mPositionText->SetText(Utf::ToUtf8(Passage().substr(0, count)) + tail);
}

// Rows run downward from the top of the box while y grows upward. With an em of 40 and a pitch of
// 60, characters 0 to 48 give a rectangle 640 wide and 160 high.
Rect ReadingTeachingNode::RectOf(int start, int end) const {
  // The passage stands on an even grid.
  const float em = mPositionText->FontSize(), pitch = em * mPositionText->LineHeight();
  const Rect box = mPositionText->Host()->LocalRect();
  const auto centre = [&](int index) {
    return Vec2(box.x + (index % SFont + 0.5f) * em, box.Max().y - (index / SFont + 0.5f) * pitch);
  };
  const Vec2 first = centre(start), last = centre(end - 1);
  return Rect::FromCorners(Vec2(first.x, last.y) - em / 2, Vec2(last.x, first.y) + em / 2);
}

void ReadingTeachingNode::Place(int marker, const Rect& rect) {
  const Ref<SceneObject>& object = markers.at(marker);
  // An empty rectangle hides the marker, which is how a shrinking cover finally disappears.
  object->SetActive(rect.width > 0 && rect.height > 0);
  object->SetSize(rect.Size());
  object->SetLocalPosition(rect.Center());
}

void ReadingTeachingNode::OnResetEvent() {
  HOTFIX();
  demonstration = StartRoutine(Demonstrate(0));
}

void ReadingTeachingNode::OnPlayEvent() {
  HOTFIX();
  if (IsLeaving()) return;
  // Copied first, because the book is opened after this page has been closed.
  const ReadingRequest reading = request;
  Close(true);
  reading.Open();
}

void ReadingTeachingNode::OnBookPlayBtnAudioEvent() {
  HOTFIX();
  if (!videoPlayer->IsPrepared()) videoPlayer->Load(Format(ConstantUtils::AudioPlayURL(), request.mode));
  videoPlayer->Play();
}

void ReadingTeachingNode::Update() {
  PlayBtn->SetActive(!videoPlayer->IsPlaying());
  if (videoPlayer->IsPlaying()) mMaskObj->SetActive(false);
}
