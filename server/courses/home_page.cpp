#include <algorithm>

#include "server/core/domain.h"
#include "server/courses/articles.h"
#include "server/courses/courses.h"
#include "server/library/books.h"
#include "server/membership/membership.h"
#include "server/training/plan.h"

// The head of the courses tab: what this user did this week and lately, and what to read or hear next.

namespace server {
namespace {

constexpr int kRecentBooks = 4, kRecentGames = 4, kRecommendedBooks = 3, kDaysInWeek = 7;

/// Monday first. The first of 1970 was a Thursday.
std::vector<bool> ThisWeek(Call& call) {
  const Day monday = call.today - (call.today + 3) % kDaysInWeek;
  std::vector<bool> days;
  for (int day = 0; day < kDaysInWeek; ++day) days.push_back(HasTrainedOn(call, monday + day));
  return days;
}

/// The week's book, the exam, the lab, the referral and reading-star campaigns and, for one who is not a member, the
/// membership. Each id names the banner's picture, and an ACTIVE banner's also the campaign.
void AddBanners(Call& call, RequestHomePageInfo_S2C& reply) {
  constexpr int kBookPicture = 1, kExamPicture = 2, kLabPicture = 3, kReferral = 5, kReadingStar = 6, kMembership = 7;
  constexpr const char* kBookOfTheWeek = "灯塔的夜班";
  const auto& books = AllBooks(call);
  const auto book = std::ranges::find(books, kBookOfTheWeek, &Book::name);
  if (book != books.end()) {
    HomePageBanner& banner = *reply.add_homepagebanner();
    banner.set_bannertype(BOOK);
    banner.set_id(kBookPicture);
    *banner.mutable_bookdetail() = DetailOf(call, *book);
  }
  for (const auto& [picture, other] : {std::pair{kExamPicture, VSRT_EXAM}, std::pair{kLabPicture, OZ_LABORATORY}}) {
    HomePageBanner& banner = *reply.add_homepagebanner();
    banner.set_bannertype(OTHER_BANNER);
    banner.set_id(picture);
    banner.set_other(other);
  }
  for (const int campaign : {kReferral, kReadingStar}) {
    HomePageBanner& banner = *reply.add_homepagebanner();
    banner.set_bannertype(ACTIVE);
    banner.set_id(campaign);
  }
  if (!MembershipOf(call, call.user).IsMember()) {
    HomePageBanner& banner = *reply.add_homepagebanner();
    banner.set_bannertype(ACTIVE);
    banner.set_id(kMembership);
  }
}

RequestHomePageInfo_S2C DescribeHomePage(Call& call, const RequestHomePageInfo_C2S&) {
  RequestHomePageInfo_S2C reply;
  AddBanners(call, reply);
  const std::vector<BookDetail> books = BooksRead(call);
  for (size_t i = 0; i < books.size() && i < kRecentBooks; ++i) *reply.add_recentreading() = books[i];
  for (const Row& row :
       call.db.Rows("SELECT game FROM gamePlays WHERE user = ? GROUP BY game ORDER BY MAX(rowid) DESC LIMIT ?",
                    call.user, kRecentGames)) {
    reply.add_recentgame(row.Int("game"));
  }
  // The books that most readers have opened, which this user has not.
  for (const Row& row :
       call.db.Rows("SELECT book FROM bookReaders WHERE readers > 0 AND book NOT IN "
                    "(SELECT book FROM userBooks WHERE user = ?1) ORDER BY readers DESC, book LIMIT ?2",
                    call.user, kRecommendedBooks)) {
    if (const Book* book = FindBook(call, row.Long("book"))) *reply.add_recommendbookid() = DetailOf(call, *book);
  }
  for (const Book& book : AllBooks(call)) {
    if (reply.recommendbookid_size() >= kRecommendedBooks) break;
    if (!call.db.Exists("SELECT 1 FROM userBooks WHERE user = ? AND book = ?", call.user, book.id))
      *reply.add_recommendbookid() = DetailOf(call, book);
  }
  *reply.mutable_article() = FeaturedArticle(call);
  reply.set_finishread(false);
  for (const CourseVideoSimple& course : AllCourses(call)) *reply.add_coursevideosimple() = course;
  for (const bool isTrained : ThisWeek(call)) reply.add_weektrainstatus(isTrained);
  reply.set_bookurl(UploadPageAddress(call));
  return reply;
}

const DomainEntry kHomePage("home page", [](Domain& domain) { domain.Handle(DescribeHomePage); });

}  // namespace
}  // namespace server
