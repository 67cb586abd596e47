/*
 * Plays one audio lesson at a time and reports how far it was heard. The panel does not ask the
 * sound for its position: it keeps a LessonClock that must be started, paused, resumed and moved
 * together with the native player. Update reads that clock each time, moves the slider and detects
 * the end, after which the play mode decides whether to stop, repeat or go on to the next lesson.
 * Progress goes to the server and into the course page's records, from which the lesson list is
 * drawn.
 */
#include "courses/audio_panl.h"

#include <algorithm>

#include "core/assets/common_config_manager.h"
#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/controls/ugui_event_listener.h"
#include "core/media/audio_manager.h"
#include "core/misc_utils.h"
#include "core/platform/native_music_tools.h"
#include "core/tips/tip_manager.h"
#include "core/ui_utils.h"
#include "courses/audio_lessons_node.h"
#include "courses/course_catalogue.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "net/message_processor.h"
#include "net/oss_utils.h"
#include "util/log_utils.h"

REFLECT(AudioListPanlItem, HotFixBaseInheritMono, isFinish, Cur, progess, index, title, audioPanl, OnClick)
REFLECT(AudioListPanl, HotFixBaseInheritMono, Root, Pre, Have)
REFLECT(AudioPanl, HotFixBaseInheritMono, titleText, describeText, nowTimeTxt, alltimeTxt, musicSlider, playIcon,
        stopIcon, Loading, Scen1, patternIcons, goodPoints, listPanl, Close, OnSwich, OnChangePlan, OnPattern,
        ListBtnClick)

using namespace protocol;

namespace {

constexpr int kMillisecondsPerSecond = 1000;

double SecondsOf(TimeSpan span) { return std::chrono::duration<double>(span).count(); }

// Named by the video id alone, for example AudioClassVideo7.mp3 for id 7; Play looks for this name
// to tell whether a download is needed.
std::string CacheFileOf(int videoId) { return "AudioClassVideo" + std::to_string(videoId) + ".mp3"; }

}  // namespace

std::string AudioListPanlItem::Progress(int listenedSeconds, int length) {
  // The share is rounded to two decimals before it becomes a percentage: 50 of 120 seconds gives
  // 0.42, shown as 42%. A length of 0 or less gives 0% and avoids the division.
  const double share = length > 0 ? TryParseDouble(Format("{0:F2}", double(listenedSeconds) / length)).value_or(0) : 0;
  return UIUtils::GetTimeStrToMS(listenedSeconds) + Format("  ({0}%)", std::lround(share * 100));
}

void AudioListPanlItem::Init(const CourseVideo& courseVideo, const Json* json, bool v) {
  HOTFIX(courseVideo, json, v);
  courseVideo1 = courseVideo;
  data = json;
  isCurrent = v;
  isFinish->SetActive(courseVideo.isfinish());
  // Progress shows for a lesson begun but not finished; a finished one has its own mark, and its
  // place is 0.
  progess->SetActive(!courseVideo.isfinish() && courseVideo.listenedtime() > 0);
  progess->SetText(Progress(courseVideo.listenedtime(), CourseCatalogue::IntOf(json, "Time", 0)));
  for (const Ref<Text>& text : title) text->SetText(Tr(CourseCatalogue::TextOf(json, "Title")));
  Cur->SetActive(v);
}

void AudioListPanlItem::SetNumber(int number) { index->SetText(std::to_string(number) + "."); }

void AudioListPanlItem::OnClick() {
  HOTFIX();
  // The current lesson passes null, which tells the panel to close the list and leave the sound
  // alone.
  audioPanl->ChooseFromList(courseVideo1, isCurrent ? nullptr : data);
}

void AudioListPanl::Init(const Json* curJson, const std::vector<const Json*>& lists) {
  HOTFIX(curJson, lists);
  // The list's parent is what opens and closes; PlayEnd and ChooseFromList use the same object.
  Host()->Parent()->SetActive(true);
  Have->SetText("(共" + std::to_string(lists.size()) + "首)");
  UIUtils::DestroyChildren(Root);
  const auto page = AudioLessonsNode::Find();
  if (!page) return;
  int number = 0;
  // The rows come from the page's records, which carry progress and locks; the table rows passed
  // in serve for the count.
  for (const auto& [record, row] : page->Audios()) {
    const Ref<AudioListPanlItem> item = Instantiate(Pre, Root);
    item->SetActive(true);
    item->SetNumber(++number);
    // The current lesson is recognised by the address of its table row, not by its id.
    item->Init(record, row, row == curJson);
  }
}

namespace {}  // namespace

// The start time is set back by the position: starting at time 100 from second 30 stores 70, so at
// time 110 the position is 40.
void LessonClock::Start(DateTime now, double position) {
  stopAllTime = 0;
  isPaused = false;
  startTime = now - std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(position));
}

void LessonClock::Pause(DateTime now) {
  // A second pause must not move the stop time, or the time between the two would count as played.
  if (isPaused) return;
  isPaused = true;
  stopTime = now;
}

void LessonClock::Resume(DateTime now) {
  if (!isPaused) return;
  isPaused = false;
  // Pauses add up here and are taken off in Position. Started at 100 from second 30, paused at 110
  // and resumed at 130, the total is 20, and at 135 the position is 135 - 70 - 20 = 45.
  stopAllTime += SecondsOf(now - stopTime);
}

void LessonClock::Seek(DateTime now, double position) {
  // Ends a running pause first, so that its length is in the total that the next line uses.
  Resume(now);
  // The pause total is kept, so it is added in here and cancels out in Position. With 20 seconds
  // of pauses, a move to second 10 at time 140 stores 110, and 140 - 110 - 20 is 10.
  startTime = now - std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(stopAllTime + position));
}

double LessonClock::Position(DateTime now) const {
  // While paused the stop time stands in for now, which holds the position still.
  return SecondsOf((isPaused ? stopTime : now) - startTime) - stopAllTime;
}

void AudioPanl::Init(const CourseVideo& courseVideo, const Json* jsonData) {
  HOTFIX(courseVideo, jsonData);
  // The panel is used again for further lessons; the slider's listeners are added just once, or a
  // release would seek several times.
  if (!isOpen) {
    UGUIEventListener::Get(musicSlider)->onDown.Add(this, [this] { SliderPressed(); });
    UGUIEventListener::Get(musicSlider)->onUp.Add(this, [this] { SliderReleased(); });
    isOpen = true;
  }
  lesson = courseVideo;
  curJson = jsonData;
  lists = CourseCatalogue::LessonsOf(courseVideo.courseid());
  // A lesson that ended earlier leaves this set; cleared here, so that the first pause and resume
  // of the new lesson does not start it over.
  isMusicAutoEnd = false;
  titleText->SetText(Tr(CourseCatalogue::TextOf(jsonData, "Title")));
  describeText->SetText(Tr(CourseCatalogue::TextOf(jsonData, "Describe")));
  NativeMusicTools::StopMusic(true);
  // Opening a lesson returns to list mode, whatever mode the last one was in.
  playType = PlayType::LIST;
  for (size_t i = 0; i < patternIcons.size(); ++i) patternIcons[i]->SetActive(i == static_cast<size_t>(playType));
  NativeMusicTools::SetMusicLooping(false);
  alltimeTxt->SetText(UIUtils::GetTimeStrToMS(Length()));
  ShowKeyPoints();
  // The sound starts where the clock does, so that a lesson resumed half-way does not end early.
  Play(std::min<double>(courseVideo.listenedtime(), std::max(Length(), 0)));
}

// Seconds from the table, or -1 without a row or a time; callers raise it to 0 where it serves as
// an upper bound.
int AudioPanl::Length() const { return CourseCatalogue::IntOf(curJson, "Time", -1); }

void AudioPanl::Play(double position) {
  const int videoId = CourseCatalogue::IntOf(curJson, "VideoId", -1);
  const std::string cache = CacheFileOf(videoId);
  const bool isCached = std::filesystem::exists(ConstantUtils::AudioFolderPath() + cache);
  Loading->SetActive(!isCached);
  Scen1->SetActive(isCached);
  const std::string address = OSSUtils::OssRootUrl() + CourseCatalogue::TextOf(curJson, "Video");
  const std::string source = MiscUtils::CheckAudio(address, cache, {this, [this](const HttpResponse&) {
                                                                      Loading->SetActive(false);
                                                                      Scen1->SetActive(true);
                                                                    }});
  AudioManager::Instance()->PlayMusicInBackground(source, playType == PlayType::LOOP, "CommonResources");
  clock.Start(DateTime::Now(), position);
  nowTime = position;
  // The clock and the sound get the same place, in seconds and milliseconds: 12.5 becomes 12500.
  if (position > 0) NativeMusicTools::SeekToPosition(static_cast<int>(position * kMillisecondsPerSecond));
  isPlaying = true;
  // Drops a drag begun on the previous lesson, so its release does not move the new one.
  isChange = false;
  ShowPlaying();
}

void AudioPanl::Update() {
  if (!curJson) return;
  // During a drag the text follows the handle and the slider is left to the finger. The end is not
  // checked either, so a lesson cannot finish under a drag.
  if (isChange) {
    nowTimeTxt->SetText(UIUtils::GetTimeStrToMS(static_cast<int>(musicSlider->NormalizedValue() * Length())));
    return;
  }
  if (!isPlaying) return;
  nowTime = clock.Position(DateTime::Now());
  if (nowTime <= Length()) {
    nowTimeTxt->SetText(UIUtils::GetTimeStrToMS(static_cast<int>(nowTime)));
    // Set without notice, so that the clock's own movement is not taken for a change by the user.
    if (Length() > 0) musicSlider->SetValueWithoutNotify(static_cast<float>(nowTime / Length()));
    return;
  }
  // Cleared before PlayEnd, so the end is handled once; the branches that go on playing set it
  // again.
  isPlaying = false;
  PlayEnd();
}

void AudioPanl::ShowPlaying() {
  playIcon->SetActive(isPlaying);
  stopIcon->SetActive(!isPlaying);
}

void AudioPanl::OnSwich(bool _end) {
  HOTFIX(_end);
  // True forces a stop, false switches between playing and paused.
  isPlaying = _end ? false : !isPlaying;
  ShowPlaying();
  if (!isPlaying) {
    clock.Pause(DateTime::Now());
    NativeMusicTools::PauseMusic();
    return;
  }
  // After the end the native music was stopped, so there is nothing to continue and the lesson is
  // loaded again from 0.
  if (std::exchange(isMusicAutoEnd, false)) return Play(0);
  clock.Resume(DateTime::Now());
  NativeMusicTools::ContinuePlay();
}

void AudioPanl::Seek(double position) {
  clock.Seek(DateTime::Now(), position);
  nowTime = position;
  // Moving to a place also starts a paused lesson.
  isPlaying = true;
  ShowPlaying();
  // A stopped lesson has to be loaded again, this time from the chosen place.
  if (std::exchange(isMusicAutoEnd, false)) return Play(position);
  NativeMusicTools::ContinuePlay();
  NativeMusicTools::SeekToPosition(static_cast<int>(position * kMillisecondsPerSecond));
}

void AudioPanl::OnChangePlan(int _time) {
  HOTFIX(_time);
  // After the end, a skip in either direction plays the lesson from its beginning.
  if (isMusicAutoEnd) return OnSwich(false);
  // Kept within the lesson: at second 8, a step of -15 goes to 0.
  Seek(std::clamp(nowTime + _time, 0.0, static_cast<double>(std::max(Length(), 0))));
}

void AudioPanl::SliderReleased() {
  // A release counts if a drag is still in force; Play may have ended it by loading another
  // lesson.
  if (!isChange) return;
  isChange = false;
  Seek(musicSlider->NormalizedValue() * std::max(Length(), 0));
}

void AudioPanl::OnPattern() {
  HOTFIX();
  // Steps through three modes and back to the first; the icons are indexed by the mode's value, so
  // their order must match it.
  playType = static_cast<PlayType>((static_cast<int>(playType) + 1) % 3);
  NativeMusicTools::SetMusicLooping(playType == PlayType::LOOP);
  for (size_t i = 0; i < patternIcons.size(); ++i) patternIcons[i]->SetActive(i == static_cast<size_t>(playType));
}

void AudioPanl::ShowKeyPoints() {
  for (const Ref<SceneObject>& point : goodPoints) point->SetActive(false);
  const int videoId = CourseCatalogue::IntOf(curJson, "VideoId", -1);
  const Json table = CommonConfigManager::GetCacheData("ReadingCoursePointConfig");
  const auto row = std::ranges::find_if(table, [&](const Json& row) { return row.value("VideoId", -1) == videoId; });
  // A length of 0 or less would break the division that places the markers.
  if (row == table.end() || Length() <= 0 || goodPoints.empty()) return;
  // The table writes each list as its values joined by commas.
  const std::vector<std::string> times = Split(row->value("PointTime", ""), ","),
                                 names = Split(row->value("PointLanguage", ""), ",");
  for (size_t i = 0; i < times.size(); ++i) {
    const std::optional<double> time = TryParseDouble(times[i]);
    // Time, name and marker share one index. A time that lacks either of the others, or is not a
    // number, is logged and skipped, and the rest still show.
    if (i >= goodPoints.size() || i >= names.size() || !time) {
      LogUtils::LogError("点多了");
      continue;
    }
    // The markers' row spans the slider's track, so a marker anchored at its share of the lesson stands where the
    // handle will at its time, whatever the width of the screen.
    const float along = static_cast<float>(std::clamp(*time / Length(), 0.0, 1.0));
    const Ref<SceneObject>& point = goodPoints[i];
    point->SetActive(true);
    // Both horizontal anchors get the same share: second 30 of 120 gives 0.25. The vertical ones
    // stay as they are.
    point->SetAnchors({along, point->AnchorMin().y}, {along, point->AnchorMax().y});
    point->SetAnchoredPosition({0, 0});
    goodPoints[i]->GetComponentInChildren<Text>()->SetText(Tr(names[i]));
  }
}

void AudioPanl::ListBtnClick() {
  HOTFIX();
  listPanl->Init(curJson, lists);
}

void AudioPanl::ChooseFromList(const CourseVideo& courseVideo, const Json* json) {
  HOTFIX(courseVideo, json);
  listPanl->Host()->Parent()->SetActive(false);
  if (!json) return;
  // Checked before anything is reported or changed, so the current lesson plays on when a locked
  // one is tapped.
  if (courseVideo.islock()) return Toast("购买课程后才能收听这一课");
  // The old lesson's place is reported before Init replaces the current row and time, and the list
  // is asked for after that report.
  Send(false);
  if (const auto page = AudioLessonsNode::Find()) page->Send();
  Init(courseVideo, json);
}

void AudioPanl::ResetClock() {
  clock.Start(DateTime::Now(), 0);
  nowTime = 0;
  nowTimeTxt->SetText(UIUtils::GetTimeStrToMS(0));
  musicSlider->SetValueWithoutNotify(0);
}

void AudioPanl::PlayEnd() {
  // Comes first, while the current row still names the lesson that ended, and so that the open
  // list below is redrawn with its finished mark.
  Send(true);
  if (listPanl->Host()->Parent()->IsActive()) listPanl->Init(curJson, lists);
  const auto stop = [this] {
    // Marks the sound as gone, so that the next play, skip or seek loads it again. OnSwich pauses
    // the clock and shows the stopped icon, and ResetClock then returns the time and slider to 0.
    isMusicAutoEnd = true;
    NativeMusicTools::StopMusic(true);
    OnSwich(true);
    ResetClock();
  };
  if (playType == PlayType::SINGLE) return stop();
  if (playType == PlayType::LOOP) {
    // The player itself is set to loop, so the clock alone starts over, and playing is turned on
    // again because Update cleared it.
    ResetClock();
    isPlaying = true;
    return;
  }
  const auto current = std::ranges::find(lists, curJson);
  // The last lesson has no next one, and a current row that is not in the list cannot lead to one.
  if (current == lists.end() || current + 1 == lists.end()) return stop();
  const auto page = AudioLessonsNode::Find();
  if (!page) return stop();
  const int nextId = CourseCatalogue::IntOf(*(current + 1), "VideoId", -1);
  for (const auto& [record, row] : page->Audios()) {
    // The next table row needs an unlocked record on the page; a locked or absent one ends
    // playback here rather than skipping ahead.
    if (record.videoid() == nextId && !record.islock()) return Init(record, row);
  }
  stop();
}

void AudioPanl::Send(bool isFinish) {
  HOTFIX(isFinish);
  if (!curJson) return;
  // Finished is sent as second 0, so the next opening starts from the beginning; otherwise the
  // seconds are cut to a whole number.
  const int seconds = isFinish ? 0 : static_cast<int>(nowTime);
  ReportUserListenReadingCourseVideo_C2S report;
  report.set_courseid(CourseCatalogue::IntOf(curJson, "CourseId", -1));
  report.set_videoid(CourseCatalogue::IntOf(curJson, "VideoId", -1));
  report.set_listenedtime(seconds);
  report.set_isfinish(isFinish);
  MessageProcessor::SendHttpMessage(report);
  // Also written into the page's records, so the lesson list shows it without waiting for a reply.
  if (const auto page = AudioLessonsNode::Find()) page->SetListened(report.videoid(), seconds, isFinish);
}

void AudioPanl::Close() {
  HOTFIX();
  // Must come before the row is cleared, since Send does nothing without one. The empty row then
  // stops Update and keeps OnDestroy from reporting again.
  Send(false);
  curJson = nullptr;
  NativeMusicTools::StopMusic(true);
  SetActive(false);
  // Asks for the list after the report, so that the page behind the panel can show the new
  // progress.
  if (const auto page = AudioLessonsNode::Find()) page->Send();
}

/// Quitting while a lesson plays keeps the place.
void AudioPanl::OnDestroy() {
  if (curJson) Send(false);
}
