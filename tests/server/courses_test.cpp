/*
 * Tests courses, articles and comments as signed-in users meet them through the server's requests.
 * Listening reports, paid orders and article requests change one user's state, and the lists asked
 * for afterwards show the change. Comments are shared: one user writes, the other replies and
 * likes, and interaction messages carry that back to the writer. The course, lesson and article
 * ids are those of the server's content, so they must stay in step with it.
 */
#include "tests/server/server_test.h"

namespace server {
namespace {

// Each lesson here must be the first of its course, as the tests read its state from the head of
// the course's lesson list.
constexpr int kFreeCourse = 5000010, kFirstFreeLesson = 101;
constexpr int kPaidCourse = 5000040, kFirstPaidLesson = 401;
constexpr int kVideoCourse = 5000050, kFirstVideoLesson = 501;

class CoursesTest : public ServerTest {
 protected:
  RequestReadingCourseVideoList_S2C Lessons(const Client& who, int course) {
    return who.Ask<RequestReadingCourseVideoList_S2C>(Make<RequestReadingCourseVideoList_C2S>("courseId: {}", course));
  }
  static ReportUserListenReadingCourseVideo_C2S Listened(int course, int lesson, int64_t place, bool isFinish) {
    return Make<ReportUserListenReadingCourseVideo_C2S>("courseId: {} videoId: {} listenedTime: {} isFinish: {}",
                                                        course, lesson, place, isFinish);
  }
  Client client = SignIn();
};

TEST_F(CoursesTest, ListeningIsKeptPerUserAndAFinishedLessonStaysFinished) {
  client.Tell(Listened(kFreeCourse, kFirstFreeLesson, 20, false));
  EXPECT_EQ(Lessons(client, kFreeCourse).coursevideolist(0).listenedtime(), 20);
  EXPECT_EQ(Lessons(SignIn("13800000002"), kFreeCourse).coursevideolist(0).listenedtime(), 0);

  client.Tell(Listened(kFreeCourse, kFirstFreeLesson, 0, true));
  // An unfinished place reported after the finish, as when a lesson is played again, must not take
  // the finish away.
  client.Tell(Listened(kFreeCourse, kFirstFreeLesson, 7, false));
  const auto lessons = Lessons(client, kFreeCourse);
  EXPECT_TRUE(lessons.coursevideolist(0).isfinish());
  EXPECT_FALSE(lessons.coursevideolist(0).isnew());
  EXPECT_TRUE(lessons.coursevideolist(1).isnew());
  EXPECT_FALSE(lessons.isneedbuy());

  const auto college = client.Ask<RequestOzSchoolPageInfo_S2C>(RequestOzSchoolPageInfo_C2S());
  ASSERT_GT(college.coursevideosimple_size(), 0);
  // Only the first user has sent listening reports; the second merely opened the lesson list,
  // which does not count as joining.
  EXPECT_EQ(college.coursevideosimple(0).joincount(), 1);
}

// The app reports a video lesson's place as a frame and an audio lesson's as a second: each is kept up to its end.
TEST_F(CoursesTest, APlaceIsKeptUpToTheLessonsEndInItsOwnUnit) {
  int64_t audioSeconds = 0, videoSeconds = 0;
  As(client, [&](Call& call) {
    // The lengths are read from the content, so that the checks still hold when a lesson's length
    // changes. Time is in seconds for both kinds.
    audioSeconds = call.tables.Find("ReadingCourseConfig", kFirstFreeLesson)->at("Time");
    videoSeconds = call.tables.Find("ReadingCourseConfig", kFirstVideoLesson)->at("Time");
  });
  // The 600 frames reported below are 20 seconds at 30 a second; a video shorter than that would
  // have them cut, and the first check would fail.
  ASSERT_GT(videoSeconds, 20);
  const auto placeOf = [&](int course, int lesson, int64_t place) {
    client.Tell(Listened(course, lesson, place, false));
    return Lessons(client, course).coursevideolist(0).listenedtime();
  };
  // Twenty seconds into the video, at thirty frames a second.
  EXPECT_EQ(placeOf(kVideoCourse, kFirstVideoLesson, 600), 600);
  // 90 frames, or three seconds, past the end are cut off: for a video of 100 seconds, 3090 is
  // reported and 3000 is kept. For the audio lesson below, the same 90 means ninety seconds.
  EXPECT_EQ(placeOf(kVideoCourse, kFirstVideoLesson, videoSeconds * 30 + 90), videoSeconds * 30);
  EXPECT_EQ(placeOf(kFreeCourse, kFirstFreeLesson, audioSeconds - 1), audioSeconds - 1);
  EXPECT_EQ(placeOf(kFreeCourse, kFirstFreeLesson, audioSeconds + 90), audioSeconds);
}

TEST_F(CoursesTest, APaidCourseIsLockedUntilItsOrderIsPaid) {
  EXPECT_TRUE(Lessons(client, kPaidCourse).isneedbuy());
  EXPECT_TRUE(Lessons(client, kPaidCourse).coursevideolist(0).islock());
  EXPECT_EQ(client.ErrorOf(Listened(kPaidCourse, kFirstPaidLesson, 5, false)), ERROR_WALLET_SKU_ERROR);
  // A paid lesson named under a free course is refused as a wrong parameter: the lesson must
  // belong to the course, so the free course does not open it.
  EXPECT_EQ(client.ErrorOf(Listened(kFreeCourse, kFirstPaidLesson, 5, false)), ERRPR_PARAM_ERROR);

  const auto order =
      client.Ask<RequestBuySKU_S2C>(Make<RequestBuySKU_C2S>("skuId: {} payment: PAY_2", kPaidCourse)).orderid();
  ASSERT_TRUE(server->SettleOrder(order, PaymentOutcome::Paid));
  EXPECT_FALSE(Lessons(client, kPaidCourse).isneedbuy());
  EXPECT_FALSE(Lessons(client, kPaidCourse).coursevideolist(0).islock());
  EXPECT_TRUE(Lessons(SignIn("13800000002"), kPaidCourse).isneedbuy());
}

TEST_F(CoursesTest, ArticlesAreReadCollectedAndListedByKind) {
  const auto page = [&](const char* kind) {
    // The counts below are compared across kinds, so all the articles must fit in one page of 50;
    // with more, the lists could be cut to equal lengths and the comparison would fail.
    return client.Ask<RequestArticleModule_S2C>(Make<RequestArticleModule_C2S>("page: 1 rows: 50 showType: {}", kind));
  };
  const auto all = page("ALL_TYPE");
  ASSERT_GE(all.articlelist_size(), 2);
  const int64_t first = all.articlelist(0).articleid();
  EXPECT_EQ(page("COLLECT_TYPE").articlelist_size(), 0);

  const auto detail =
      client.Ask<RequestArticleDetails_S2C>(Make<RequestArticleDetails_C2S>("articleId: {}", first)).articledetail();
  EXPECT_GT(detail.articlecontent_size(), 1);
  // READ_TYPE lists the articles still to be read: with 12 articles, asking for the details of one
  // marks it as read and leaves 11. No separate report is sent.
  EXPECT_EQ(page("READ_TYPE").articlelist_size(), all.articlelist_size() - 1);
  EXPECT_TRUE(page("ALL_TYPE").articlelist(0).idread());

  client.Tell(Make<RequestArticleCollect_C2S>("articleId: {} isCollect: true", first));
  ASSERT_EQ(page("COLLECT_TYPE").articlelist_size(), 1);
  EXPECT_TRUE(page("COLLECT_TYPE").articlelist(0).iscollect());
  client.Tell(Make<RequestArticleCollect_C2S>("articleId: {} isCollect: false", first));
  EXPECT_EQ(page("COLLECT_TYPE").articlelist_size(), 0);
  EXPECT_EQ(client.ErrorOf(Make<RequestArticleDetails_C2S>("articleId: 42")), ERRPR_PARAM_ERROR);
}

TEST_F(CoursesTest, AnArticleRecommendsACourseAGameABookOrATool) {
  const auto recommended = [&](int64_t article) {
    return client.Ask<RequestArticleDetails_S2C>(Make<RequestArticleDetails_C2S>("articleId: {}", article))
        .articledetail()
        .recommendfunction();
  };
  EXPECT_EQ(recommended(1001).coursevideosimple().courseid(), kFreeCourse);
  EXPECT_EQ(recommended(1005).gamenature().gameid(), 8);
  // A book comes whole, as the library describes it to this user.
  const auto book = recommended(1006);
  EXPECT_EQ(book.recommendtypeenum(), BOOK_TYPE);
  EXPECT_EQ(book.bookdetail().bookid(), 200004);
  EXPECT_EQ(book.bookdetail().bookname(), "一滴水的旅行");
  EXPECT_EQ(recommended(1007).recommendtypeenum(), TOOLS);
}

TEST_F(CoursesTest, ALabApplicationNeedsEveryRequiredField) {
  const auto application = [](const char* team) {
    return Make<RequestLaboratoryCooperation_C2S>(
        "researchTeam: '{}' name: '眼动' topicDirection: '阅读' topicSynopsis: '研究' personLiable: '王' phone: '1' "
        "remarks: '无'",
        team);
  };
  // Only researchTeam differs between the two applications, so the empty team alone causes the
  // refusal. ErrorOf gives nullopt when the request succeeds.
  EXPECT_EQ(client.ErrorOf(application("")), ERRPR_PARAM_ERROR);
  EXPECT_EQ(client.ErrorOf(application("师大")), std::nullopt);
}

class CommentsTest : public ServerTest {
 protected:
  RequestUserDiscuss_S2C Comments(const Client& who, const char* sort = "NEW_SORT") {
    return who.Ask<RequestUserDiscuss_S2C>(Make<RequestUserDiscuss_C2S>(
        "discussModeId: '3' discussMode: READER_DISCUSS_TYPE page: 1 rows: 10 discussSortRule: {}", sort));
  }
  Client first = SignIn();
  Client second = SignIn("13800000002");
};

TEST_F(CommentsTest, AReplyAndALikeReachTheWriterOnceAsInteractionMessages) {
  first.Tell(Make<RequestInvestUserDiscuss_C2S>(
      "discussContent: '好用' discussType: PUBLISH_DISCUSS discussModeId: 3 discussMode: READER_DISCUSS_TYPE"));
  const int64_t comment = Comments(second).userdiscusslist(0).discussid();
  // The request names someone else as the person answered: the server answers the comment's writer all the same.
  second.Tell(Make<RequestInvestUserDiscuss_C2S>(
      "discussId: {} discussContent: '同意' discussType: REPLY_DISCUSS replyUserId: {}", comment, second.user));
  // Liked twice, and liked again after each of ten takings back: the writer hears of it once.
  for (int i = 0; i < 2; ++i) {
    second.Tell(
        Make<RequestDiscussPraise_C2S>("discussLevelType: PUBLISH_DISCUSS discussId: {} isPraise: true", comment));
  }
  for (int i = 0; i < 10; ++i) {
    for (const char* isPraise : {"false", "true"}) {
      second.Tell(Make<RequestDiscussPraise_C2S>("discussLevelType: PUBLISH_DISCUSS discussId: {} isPraise: {}",
                                                 comment, isPraise));
    }
  }
  const UserDiscuss seen = Comments(first).userdiscusslist(0);
  // Each of the ten rounds ends on a like, so one like stands, not twelve. ispraise is false
  // because it tells of the asker's own like, and first has not liked the comment.
  EXPECT_EQ(seen.praisecount(), 1);
  EXPECT_FALSE(seen.ispraise());
  EXPECT_EQ(seen.replycount(), 1);
  // The reply counts in replycount, not in this total.
  EXPECT_EQ(Comments(first).totaldiscusscount(), 1);

  const auto messages =
      first.Ask<RequestMessageList_S2C>(Make<RequestMessageList_C2S>("messageType: INTERACT_MESSAGE")).messagenature();
  // The likes left one message and the reply the other. Had the server gone by replyUserId, the
  // reply's message would lie with second, whose list is found empty below.
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(std::ranges::count_if(messages, &MessageNature::islike), 1) << "one like, one reply";
  EXPECT_EQ(messages[0].discussmode(), READER_DISCUSS_TYPE);
  EXPECT_EQ(messages[0].modeid(), "3");
  EXPECT_TRUE(second.Ask<RequestMessageList_S2C>(Make<RequestMessageList_C2S>("messageType: INTERACT_MESSAGE"))
                  .messagenature()
                  .empty());

  const auto thread =
      first.Ask<RequestUserSubDiscuss_S2C>(Make<RequestUserSubDiscuss_C2S>("discussId: {} page: 1 rows: 20", comment));
  ASSERT_EQ(thread.userseconddiscuss_size(), 1);
  EXPECT_EQ(thread.userseconddiscuss(0).discusscontent(), "同意");
}

TEST_F(CommentsTest, OfficialCommentsLeadAnArticleAndEmptyWordsAreRefused) {
  // Article 1001 shows an official comment before any user of this test has written one.
  const auto comments = first.Ask<RequestUserDiscuss_S2C>(Make<RequestUserDiscuss_C2S>(
      "discussModeId: '1001' discussMode: GAME_ARTICLE_TYPE page: 1 rows: 10 discussSortRule: HEAT_SORT"));
  ASSERT_EQ(comments.userdiscusslist_size(), 1);
  EXPECT_TRUE(comments.userdiscusslist(0).isofficial());
  // Words made of spaces alone count as empty.
  EXPECT_EQ(first.ErrorOf(Make<RequestInvestUserDiscuss_C2S>(
                "discussContent: '  ' discussType: PUBLISH_DISCUSS discussModeId: 3 discussMode: READER_DISCUSS_TYPE")),
            ERRPR_PARAM_ERROR);
  // A reply needs a comment to answer, and none has the id 999 here.
  EXPECT_EQ(first.ErrorOf(
                Make<RequestInvestUserDiscuss_C2S>("discussId: 999 discussContent: '你好' discussType: REPLY_DISCUSS")),
            ERRPR_PARAM_ERROR);
  // Nothing of the content has these ids, so nobody could read what was written under them.
  for (const char* thing :
       {"discussModeId: 999999 discussMode: GAME_ARTICLE_TYPE",
        "discussModeId: 99 discussMode: "
        "GAME_DISCUSS_TYPE",
        "discussModeId: 12 discussMode: AUDIO_COURSE_TYPE", "discussModeId: 0 discussMode: READER_DISCUSS_TYPE"}) {
    EXPECT_EQ(first.ErrorOf(
                  Make<RequestInvestUserDiscuss_C2S>("discussContent: '你好' discussType: PUBLISH_DISCUSS {}", thing)),
              ERRPR_PARAM_ERROR)
        << thing;
  }
  // The same words under an article that exists are accepted, so the refusals above come from the
  // ids.
  EXPECT_EQ(
      first.ErrorOf(Make<RequestInvestUserDiscuss_C2S>(
          "discussContent: '你好' discussType: PUBLISH_DISCUSS discussModeId: 1001 discussMode: GAME_ARTICLE_TYPE")),
      std::nullopt);
}

// The server keeps the days of its own time zone: a comment's date is the day on which its hour falls.
TEST_F(CommentsTest, ACommentsTimeIsItsDateAndHourOnTheServersCalendar) {
  // A quarter to ten at night, when the days of UTC and of UTC+8 differ.
  const Time now = server->Now();
  const Time lateEvening = StartOf(DayOf(now)) + 21 * kHour + 46 * kMinute;
  // Moves forward to the next 21:46: from 10:00 it waits 11 hours 46 minutes, from 22:00 it waits
  // 23 hours 46 minutes into the next day, and from 21:46 itself a whole day.
  Wait(lateEvening > now ? lateEvening - now : lateEvening + kDay - now);
  first.Tell(Make<RequestInvestUserDiscuss_C2S>(
      "discussContent: '晚安' discussType: PUBLISH_DISCUSS discussModeId: 3 discussMode: READER_DISCUSS_TYPE"));
  // Taken after the wait, which may have passed midnight.
  const auto date = DateOf(DayOf(server->Now()));
  // The parts are cast to plain numbers so that {:04} and {:02} pad them with zeros: 2 March is
  // written 03-02.
  EXPECT_EQ(Comments(first).userdiscusslist(0).discusstime(),
            fmt::format("{:04}-{:02}-{:02} 21:46", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                        static_cast<unsigned>(date.day())));
}

}  // namespace
}  // namespace server
