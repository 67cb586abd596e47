#include "server/courses/courses.h"

#include "net/protocol/lesson_places.h"
#include "server/core/domain.h"
#include "server/courses/articles.h"
#include "server/membership/orders.h"

// The audio and video courses: the college's list, each user's lessons and how far they got, and the courses bought.
// A course is free unless the shop sells it; a course that the shop sells is locked until its order is paid.

namespace server {
namespace {

constexpr int kAudioCourse = 1;

/// The rows of one course's lessons, in table order: the order in which the app pairs them with the records.
std::vector<const Json*> LessonsOf(Call& call, int courseId) {
  std::vector<const Json*> lessons;
  for (const Json& row : call.tables.Rows("ReadingCourseConfig")) {
    if (row.at("CourseId") == courseId) lessons.push_back(&row);
  }
  return lessons;
}

/// A course without a row of its own is an audio course.
bool IsAudioCourse(Call& call, int courseId) {
  const Json* course = call.tables.Find("ReadingCourseShowConfig", courseId);
  return !course || course->value("CourseType", kAudioCourse) == kAudioCourse;
}

bool IsCourse(Call& call, int courseId) { return call.tables.Find("ReadingCourseShowConfig", courseId) != nullptr; }

bool IsForSale(Call& call, int courseId) {
  const Json* product = call.tables.Find("ShopConfig", courseId);
  return product && (product->at("SKUType") == AUDIO_COURSE || product->at("SKUType") == VIDEO_COURSE);
}

bool Owns(Call& call, int courseId) {
  return call.db.Exists("SELECT 1 FROM ownedCourses WHERE user = ? AND course = ?", call.user, courseId);
}

bool NeedsBuying(Call& call, int courseId) { return IsForSale(call, courseId) && !Owns(call, courseId); }

int Learners(Call& call, int courseId) {
  return static_cast<int>(
      call.db.Number("SELECT COUNT(DISTINCT user) FROM listenedLessons WHERE course = ?", courseId));
}

RequestOzSchoolPageInfo_S2C ListCourses(Call& call, const RequestOzSchoolPageInfo_C2S&) {
  RequestOzSchoolPageInfo_S2C reply;
  for (const CourseVideoSimple& course : AllCourses(call)) *reply.add_coursevideosimple() = course;
  reply.mutable_dailyarticlesimple()->set_joincount(static_cast<int>(ArticleReaders(call)));
  return reply;
}

RequestReadingCourseVideoList_S2C ListLessons(Call& call, const RequestReadingCourseVideoList_C2S& request) {
  Require(IsCourse(call, request.courseid()));
  RequestReadingCourseVideoList_S2C reply;
  const bool isLocked = NeedsBuying(call, request.courseid());
  reply.set_isneedbuy(isLocked);
  bool isNextMarked = false;
  for (const Json* lesson : LessonsOf(call, request.courseid())) {
    CourseVideo& video = *reply.add_coursevideolist();
    video.set_courseid(request.courseid());
    video.set_videoid(lesson->at("VideoId"));
    const auto progress =
        call.db.First("SELECT * FROM listenedLessons WHERE user = ? AND lesson = ?", call.user, video.videoid());
    video.set_listenedtime(progress ? progress->Int("seconds") : 0);
    video.set_isfinish(progress && progress->Flag("isFinished"));
    video.set_islock(isLocked);
    // The lesson to listen to next is the new one.
    const bool isNext = !isLocked && !isNextMarked && !video.isfinish();
    video.set_isnew(isNext);
    isNextMarked = isNextMarked || isNext;
  }
  return reply;
}

/// A lesson's place is kept no further than its end: its seconds in an audio lesson, its frames in a video lesson.
/// A finished lesson starts again from its beginning, and stays finished.
void SaveListening(Call& call, const ReportUserListenReadingCourseVideo_C2S& request) {
  const auto lessons = LessonsOf(call, request.courseid());
  const auto lesson =
      std::ranges::find_if(lessons, [&](const Json* row) { return row->at("VideoId") == request.videoid(); });
  Require(lesson != lessons.end() && request.listenedtime() >= 0);
  Require(!NeedsBuying(call, request.courseid()), ERROR_WALLET_SKU_ERROR);
  const int64_t seconds = (*lesson)->at("Time");
  const int64_t length =
      IsAudioCourse(call, request.courseid()) ? seconds : seconds * LessonPlaces::kVideoFramesPerSecond;
  call.db.Run(
      "INSERT INTO listenedLessons (user, course, lesson, seconds, isFinished) VALUES (?1, ?2, ?3, ?4, ?5) "
      "ON CONFLICT (user, lesson) DO UPDATE SET seconds = ?4, isFinished = isFinished OR ?5",
      call.user, request.courseid(), request.videoid(), std::min(request.listenedtime(), length), request.isfinish());
}

void GrantCourse(Call& call, const ProductBought& bought) {
  if (bought.type != AUDIO_COURSE && bought.type != VIDEO_COURSE) return;
  call.db.Run("INSERT OR IGNORE INTO ownedCourses VALUES (?, ?, ?)", call.user, bought.productId, call.now);
}

const DomainEntry kCourses("courses", [](Domain& domain) {
  domain.Migrate(1, R"(
    CREATE TABLE listenedLessons (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      course INTEGER NOT NULL,
      lesson INTEGER NOT NULL,
      seconds INTEGER NOT NULL,
      isFinished INTEGER NOT NULL,
      PRIMARY KEY (user, lesson));
    CREATE INDEX learnersOfCourses ON listenedLessons (course);
    CREATE TABLE ownedCourses (
      user INTEGER NOT NULL REFERENCES users ON DELETE CASCADE,
      course INTEGER NOT NULL,
      bought INTEGER NOT NULL,
      PRIMARY KEY (user, course)))");
  domain.Handle(ListCourses);
  domain.Handle(ListLessons);
  domain.Handle(SaveListening);
  domain.On(GrantCourse);
});

}  // namespace

std::vector<CourseVideoSimple> AllCourses(Call& call) {
  std::vector<CourseVideoSimple> courses;
  for (const Json& row : call.tables.Rows("ReadingCourseShowConfig")) {
    CourseVideoSimple& course = courses.emplace_back();
    course.set_courseid(row.at("CourseId"));
    course.set_joincount(Learners(call, course.courseid()));
    course.set_istestlisten(!NeedsBuying(call, course.courseid()));
  }
  return courses;
}

}  // namespace server
