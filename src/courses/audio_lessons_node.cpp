/*
 * Runs the page of one course, from its table row, its lesson list and its price. Opening sets the
 * course id, shows the row's texts and pictures, then asks the server for lessons and prices,
 * whose replies fill the rest. The lesson records, paired with their table rows, are the shared
 * state: taps look lessons up there, and both the audio panel and the video callbacks write
 * listening progress back into it. Payments and reported video progress cause the list to be asked
 * for again.
 */
#include "courses/audio_lessons_node.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"
#include "core/media/video_play_node.h"
#include "core/misc_utils.h"
#include "core/platform/share_manager.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/runtime_tool.h"
#include "core/screens/node_manager.h"
#include "core/tips/tip_manager.h"
#include "courses/audio_panl.h"
#include "courses/course_catalogue.h"
#include "engine/assets/assets.h"
#include "engine/text/format.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_fitters.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/message_event_pool_manager.h"
#include "net/message_processor.h"
#include "net/message_routes.h"
#include "util/log_utils.h"

REFLECT(AudioItem, HotFixBaseInheritMono, indexText, titleText, newMark, finishMark, lockMark, OnClick)
REFLECT(AudioLessonsNode, Node, cover, coverBg, courseTitle, courseIntro, priceText, historyPriceText, buyLabel, buyBar,
        startBtn, catalogue, lessonParent, shareBtn, formerPrice, loading, failed, empty, lessonPrefab, buyKnowToggle,
        audioPanl, introPrefab, introParent, BuyBtnClick, StartClick, ShareClick, Send, OpenBuyKnow, OpenPrivacy)

using namespace protocol;

namespace {

// The first two are course types, the last a scene. The audio type is also the fallback when the
// course has no row.
constexpr int kAudioCourse = 1, kFormerPriceCourse = 2, kServiceScene = 1;
// Seconds between closing the page and its actual removal.
constexpr double kCloseDelay = 0.1;
/// What an introduction picture shows when it cannot be fetched.
constexpr const char* kMissingPicture = "icon:image";

/// A course that only customer service sells and opens, which cannot be done from here: said plainly.
std::string ServiceTip(const char* purpose) { return Format("这门课程要由客服{0}，在这里还不能{0}。", purpose); }

}  // namespace

void AudioItem::Init(const CourseVideo& courseVideo, const Json* row, int index) {
  HOTFIX(courseVideo, row, index);
  // The row's copy serves to name the lesson on a tap; GoStudy then takes lock and progress from
  // the page's current record.
  lesson = courseVideo;
  indexText->SetText(Format("{0}.", index));
  titleText->SetText(Tr(CourseCatalogue::TextOf(row, "Title")));
  newMark->SetActive(courseVideo.isnew());
  // A next lesson already begun, say at 40 seconds, reads as one to continue; at 0 it reads as the
  // next one.
  newMark->GetComponentInChildren<Text>()->SetText(courseVideo.listenedtime() > 0 ? "继续听" : "下一节");
  finishMark->SetActive(courseVideo.isfinish());
  lockMark->SetActive(courseVideo.islock());
  titleText->SetColor(courseVideo.isnew() ? Color::Rgb(0x1E9E4A) : Color::Rgb(0x2C2927));
}

void AudioItem::OnClick() {
  HOTFIX();
  if (const auto page = AudioLessonsNode::Find()) page->GoStudy(&lesson);
}

Ref<AudioLessonsNode> AudioLessonsNode::Find() { return NodeManager::GetNode<AudioLessonsNode>(); }

void AudioLessonsNode::OpenAudioLessonsNode(int id) {
  const auto page = NodeManager::OpenNode<AudioLessonsNode>(true, false);
  if (!page) return;
  page->courseId = id;
  // The order matters: ShowCourse needs the course id and finds the row, and Send reads the course
  // type from that row to choose the kind of price.
  page->ShowCourse();
  page->Send();
  // The callback holds the cover itself and checks it, since the picture can arrive after the
  // cover is gone.
  MiscUtils::DownloadSpriteOrGetLocal(CourseCatalogue::CoverAddress(id),
                                      {page.Get(), [cover = page->cover](SpritePtr picture) {
                                         if (cover) cover->SetSprite(picture);
                                       }});
}

void AudioLessonsNode::Init() {
  HOTFIX();
  Node::Init();
  MessageEventPoolManager::AddMessageListener(this, REQUEST_READING_COURSE_VIDEO_LIST_S2C,
                                              &AudioLessonsNode::ReadingCourseList);
  MessageRoutes::ReplyTo(REQUEST_SKU_LIST_S2C).Add(this, &AudioLessonsNode::ReflshPrice);
  MessageRoutes::ResultOf(REQUEST_READING_COURSE_VIDEO_LIST_C2S).failed.Add(this, &AudioLessonsNode::ShowFailed);
  // Once the server has a video lesson's place, the list shows it: which lessons are done, and which comes next.
  MessageRoutes::ResultOf(REPORT_USER_LISTEN_READING_COURSE_VIDEO_C2S).succeeded.Add(this, [this](const auto&) {
    // The flag is cleared as it is read, so one reported video place causes one new request.
    // Reports from the audio panel leave it unset, because the panel asks for the list itself when
    // it closes or changes lesson by choice.
    if (std::exchange(isListStale, false)) Send();
  });
  // A payment can unlock lessons and change the buy bar, so the page asks again, and the school
  // page's data is requested as well.
  PayRoutes::Current().paid.Add(this, [this](const RequestPayResult_S2C&) {
    Send();
    MessageProcessor::SendHttpMessage(REQUEST_OZ_SCHOOL_PAGE_INFO_C2S);
  });
}

void AudioLessonsNode::ShowCourse() {
  HOTFIX();
  // Null when the table lacks the course; the reads below then fall back to their defaults.
  jsonData = CourseCatalogue::FindCourse(courseId);
  scene = CourseCatalogue::IntOf(jsonData, "Scene", 0);
  const int type = CourseCatalogue::IntOf(jsonData, "CourseType", kAudioCourse);
  shareBtn->SetActive(type == kAudioCourse);
  // The catalogue and, in ReadingCourseList, the start button belong to scene 0 alone.
  catalogue->SetActive(scene == 0);
  buyLabel->SetText(type == kAudioCourse ? "单独购买" : "立即购买");
  // Shown with its price: a free course, or one sold at its full price, has no former price.
  formerPrice->SetActive(false);
  courseTitle->SetText(Tr(CourseCatalogue::TextOf(jsonData, "CourseTitleLanguage")));
  courseIntro->SetText(Tr(CourseCatalogue::TextOf(jsonData, "CourseSentenceIntroLanguage")));
  buyKnow = CourseCatalogue::TextOf(jsonData, "Buy");
  if (jsonData)
    coverBg->SetColor(RuntimeTool::TryParseHtmlString("#" + CourseCatalogue::TextOf(jsonData, "CoverBackGroundColor")));
  ShowIntroductions();
}

// Pictures and addresses are two lists with the same index, so they are cleared and filled
// together. All the places are laid out at once, but just the first picture is requested here;
// each one that ends starts the next.
void AudioLessonsNode::ShowIntroductions() {
  HOTFIX();
  for (const auto& item : introItems) {
    if (item) item->Host()->Destroy();
  }
  introItems.clear();
  introUrls.clear();
  const int count = CourseCatalogue::IntOf(jsonData, "IntroCount", 0);
  for (int i = 0; i < count; ++i) {
    introItems.push_back(Instantiate(introPrefab, introParent));
    introItems.back()->SetActive(true);
    introUrls.push_back(CourseCatalogue::IntroductionAddress(courseId, i));
  }
  introParent->SetActive(count > 0);
  if (count > 0) LoadIntroduction(0);
}

/// One at a time, so that the pictures arrive in their order; a picture that fails gives its place to a mark.
void AudioLessonsNode::LoadIntroduction(size_t index) {
  HOTFIX(index);
  // Past the last picture the chain ends.
  if (index >= introItems.size()) return;
  // Runs for success and failure alike, with null for a failure, so that one missing picture does
  // not stop those after it.
  const auto show = [this, index](SpritePtr picture) {
    const Ref<Image> item = introItems[index];
    if (picture) {
      item->SetSprite(picture);
      // As wide as the page, in its own shape.
      item->GetComponent<AspectRatioFitter>()->SetAspect(picture->Size().x / picture->Size().y);
    } else {
      item->SetSprite(Service<Assets>().LoadSprite(kMissingPicture));
      item->SetPreserveAspect(true);
    }
    // The loading mark goes in both cases, since nothing more will come for this place.
    item->Host()->Child(0)->SetActive(false);
    LoadIntroduction(index + 1);
  };
  MiscUtils::DownloadSpriteOrGetLocal(introUrls[index], {this, show},
                                      {this, [show](const std::string&) { show(nullptr); }});
}

void AudioLessonsNode::Send() {
  HOTFIX();
  // The loading state is for a page with no lessons yet. On a later request the old rows stay in
  // view until the reply replaces them.
  loading->SetActive(audios.empty());
  failed->SetActive(false);
  RequestReadingCourseVideoList_C2S lessons;
  lessons.set_courseid(courseId);
  MessageProcessor::SendHttpMessage(lessons);
  RequestSkuList_C2S prices;
  prices.set_platform(PLATFORM_ANDROID);
  // Audio courses are priced in their own list; a course of another type is looked up among the
  // video courses.
  prices.set_skutype(CourseCatalogue::IntOf(jsonData, "CourseType", kAudioCourse) == kAudioCourse ? AUDIO_COURSE
                                                                                                  : VIDEO_COURSE);
  MessageProcessor::SendHttpMessage(prices);
}

void AudioLessonsNode::ShowFailed() {
  loading->SetActive(false);
  // A failed refresh leaves lessons that are already listed in place, without the failed state.
  failed->SetActive(audios.empty());
}

void AudioLessonsNode::ReadingCourseList(const Msg_S2C& msg) {
  HOTFIX(msg);
  const RequestReadingCourseVideoList_S2C& reply = msg.requestreadingcoursevideolist();
  loading->SetActive(false);
  // True while the course still has to be bought, not once it is owned.
  isBuy = reply.isneedbuy();
  buyBar->SetActive(isBuy);
  startBtn->SetActive(!isBuy && scene == 0);
  // Rows and records are replaced together, so references into the old records end here; GoStudy
  // copies the ids it needs later for that reason.
  lessonParent->DestroyChildren();
  audios.clear();
  // The records pair with the table's rows by place; a record without a row is a fault of the content.
  const std::vector<const Json*> rows = CourseCatalogue::LessonsOf(courseId);
  // With 12 records and 10 rows, the fault is logged and the first 10 lessons are shown.
  if (reply.coursevideolist_size() > static_cast<int>(rows.size())) {
    LogUtils::LogError(Format("课程{0}的课时比表中多", courseId));
  }
  for (int i = 0; i < reply.coursevideolist_size() && i < static_cast<int>(rows.size()); ++i) {
    // The pair holds a pointer to the table's row, not a copy. The audio panel compares these
    // pointers to find the current lesson, so they must come from the same table rows as its own
    // list.
    audios.emplace_back(reply.coursevideolist(i), rows[i]);
    const auto row = Instantiate(lessonPrefab, lessonParent);
    row->SetActive(true);
    row->Init(reply.coursevideolist(i), rows[i], i + 1);
  }
  empty->SetActive(audios.empty());
}

void AudioLessonsNode::ReflshPrice(const Msg_S2C& msg) {
  HOTFIX(msg);
  for (const SkuRecord& record : msg.requestskulist().skurecord()) {
    // The reply lists many products; the one whose id equals the course id is this course's.
    if (record.skuid() != courseId) continue;
    historyPriceText->SetText(Format("¥{0}", record.historyprice()));
    // A former price of 199 against a price of 99 is shown; 99 against 99 is not, nor is one for
    // another course type.
    formerPrice->SetActive(CourseCatalogue::IntOf(jsonData, "CourseType", kAudioCourse) == kFormerPriceCourse &&
                           record.historyprice() > record.price());
    priceText->SetText(Format("<size=45>¥</size>{0}", record.price()));
  }
}

void AudioLessonsNode::BuyBtnClick() {
  HOTFIX();
  // Consent comes before anything else, also for courses that customer service sells.
  if (!buyKnowToggle->IsOn()) return Toast("需同意购买须知");
  if (scene == kServiceScene) {
    return TipManager::Instance()->OpenTip(TipType::AlertTip, ServiceTip("购买"));
  }
  // Set before the payment screen opens, so that it is in place when the result comes. It asks for
  // the list again whatever the result says.
  PayRoutes::Current().payAction = {this, [this](bool) { Send(); }};
  if (const auto& open = PayRoutes::Current().openCoursePayment) open(courseId, courseTitle->GetText());
}

/// A lesson that the server locks does not play: the course has to be bought first.
void AudioLessonsNode::GoStudy(const CourseVideo* course) {
  HOTFIX(course);
  // Before the first list has come there is nothing to play, and a tap does nothing.
  if (audios.empty()) return;
  // Null comes from the start button and means the first lesson. A given lesson is matched by
  // video id, so a record from an older list still finds its current one.
  const auto found =
      course ? std::ranges::find(audios, course->videoid(), [](const auto& pair) { return pair.first.videoid(); })
             : audios.begin();
  if (found == audios.end()) return;
  const auto& [lesson, row] = *found;
  if (lesson.islock()) return Toast(isBuy ? "购买课程后就能收听了" : "这节课还没有开放");
  const int type = CourseCatalogue::IntOf(jsonData, "CourseType", kAudioCourse);
  if (type == kAudioCourse) {
    // The panel plays audio inside this page, which stays open behind it; video goes to a separate
    // player below.
    audioPanl->SetActive(true);
    audioPanl->Init(lesson, row);
    return;
  }
  if (scene == kServiceScene) return Toast(ServiceTip("开通"));
  // Copied out because the callbacks run after a new list may have replaced the records that the
  // lesson refers to.
  const int lessonCourse = lesson.courseid(), videoId = lesson.videoid();
  isVideoFinished = false;
  VideoPlayNode::PlayForUrl(
      CourseCatalogue::MediaAddress(Format("Course/Course{0}/Class/Video{1}.mp4", lessonCourse, videoId)),
      lesson.listenedtime(), {this, [this, lessonCourse, videoId](int64_t frame) {
                                // Closing early reports the place reached. After the end the flag
                                // is set, so this call clears it and reports nothing.
                                if (!std::exchange(isVideoFinished, false)) Report(false, lessonCourse, videoId, frame);
                              }});
  // The end of the film is watched on the player's node, which exists once the call above has
  // opened it.
  if (const auto player = NodeManager::GetNode<VideoPlayNode>()) {
    player->playEndAction.Add(this, [this, lessonCourse, videoId] {
      isVideoFinished = true;
      Report(true, lessonCourse, videoId, 0);
    });
  }
}

void AudioLessonsNode::SetListened(int videoId, int seconds, bool isFinish) {
  for (auto& [lesson, row] : audios) {
    if (lesson.videoid() != videoId) continue;
    lesson.set_listenedtime(seconds);
    // A finished lesson stays finished: hearing it again and stopping at 40 seconds changes the
    // place but not the mark.
    lesson.set_isfinish(lesson.isfinish() || isFinish);
  }
}

void AudioLessonsNode::Report(bool isFinish, int id, int videoId, int64_t nowTime) {
  HOTFIX(isFinish, id, videoId, nowTime);
  // The page's own record changes first, so a lesson opened again before the server answers
  // resumes from the new place.
  SetListened(videoId, static_cast<int>(nowTime), isFinish);
  ReportUserListenReadingCourseVideo_C2S report;
  report.set_courseid(id);
  report.set_videoid(videoId);
  // A finished lesson is stored at 0, so it starts from the beginning next time.
  report.set_listenedtime(isFinish ? 0 : nowTime);
  report.set_isfinish(isFinish);
  // Raised before the request goes out, so that the success listener in Init finds it and fetches
  // the list.
  isListStale = true;
  MessageProcessor::SendHttpMessage(report);
}

void AudioLessonsNode::OpenBuyKnow() {
  HOTFIX();
  if (const auto& show = AccountHooks::Current().showAgreement) show("购买须知", buyKnow, true);
}

void AudioLessonsNode::OpenPrivacy() {
  HOTFIX();
  if (const auto& show = AccountHooks::Current().showAgreement) show("31001000120", "31001000130", true);
}

void AudioLessonsNode::ShareClick() {
  HOTFIX();
  // The shared link is the base address with the course id at its end, so the base must be ready
  // for a number to follow.
  const std::string link = ConstantUtils::CourseShareUrl() + std::to_string(courseId);
  ShareManager::Instance()->OpenSharePanelForUrl("31030000440", "31030000450", link, "31030000440");
}

void AudioLessonsNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  // The player goes first, while this page can still be found: its Close reports the place and
  // writes it into the page's records.
  if (audioPanl->IsActive()) audioPanl->Close();
  Delay(this, kCloseDelay, [this, isActiveClose] { Node::Close(isActiveClose); });
}
