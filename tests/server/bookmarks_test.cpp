#include "server/core/doors.h"
#include "server/core/stored_today.h"
#include "tests/server/server_test.h"

namespace server {
namespace {

using BookmarksTest = ServerTest;

RequestUserBookMarkList_S2C MarksOf(const Client& reader, int book) {
  return reader.Ask<RequestUserBookMarkList_S2C>(Make<RequestUserBookMarkList_C2S>("bookId: {}", book));
}

TEST_F(BookmarksTest, MarksAreKeptByUserAndBookInTheOrderOfTheText) {
  const Client reader = SignIn(), other = SignIn("13800000002");
  std::vector<std::string> savedIds;
  for (const int place : {490, 0, 490}) {
    const Msg_S2C saved = reader.Send(
        Make<ReportUserSaveBookMark_C2S>("bookMark <bookId: 200001 markPage: 3 markTitle: '' markByte: {}>", place));
    ASSERT_TRUE(saved.commonresult().success());
    savedIds.push_back(saved.commonresult().params());
  }
  const auto marks = MarksOf(reader, 200001).bookmark();
  ASSERT_EQ(marks.size(), 2);
  EXPECT_EQ(marks[1].markbyte(), 490);
  // Each save tells its mark's id, so that the app need not fetch them all; a repeat tells the first's.
  const std::string first = std::to_string(marks[1].markid()), second = std::to_string(marks[0].markid());
  EXPECT_EQ(savedIds, (std::vector{first, second, first}));
  EXPECT_EQ(MarksOf(reader, 200002).bookmark_size(), 0);
  EXPECT_EQ(MarksOf(other, 200001).bookmark_size(), 0);

  // Another's mark is refused just as one that never existed is, and stays.
  const auto unknown = Make<RequestUserDeleteBookMark_C2S>("markId: {}", marks[1].markid() + 1000);
  EXPECT_EQ(other.ErrorOf(Make<RequestUserDeleteBookMark_C2S>("markId: {}", marks[0].markid())), ERRPR_PARAM_ERROR);
  EXPECT_EQ(reader.ErrorOf(unknown), ERRPR_PARAM_ERROR);
  reader.Tell(Make<RequestUserDeleteBookMark_C2S>("markId: {}", marks[1].markid()));
  ASSERT_EQ(MarksOf(reader, 200001).bookmark_size(), 1);
  EXPECT_EQ(MarksOf(reader, 200001).bookmark(0).markbyte(), 0);
}

// A mark's title is the text of its page, and an account kept as many marks of 16 KB as it sent (500 added 11.8 MB):
// its marks' titles now hold 4 MB at most, and a mark deleted gives its bytes back.
TEST_F(BookmarksTest, AnAccountsMarksHoldSoManyBytes) {
  const Client reader = SignIn();
  const std::string title(16 << 10, 'a');
  const auto save = [&](int place) {
    return reader.ErrorOf(Make<ReportUserSaveBookMark_C2S>(
        "bookMark <bookId: 200001 markPage: 3 markTitle: '{}' markByte: {}>", title, place));
  };
  for (int place = 0; place < 256; ++place) ASSERT_EQ(save(place), std::nullopt) << place;
  EXPECT_EQ(save(256), ERRPR_PARAM_ERROR);
  reader.Tell(Make<RequestUserDeleteBookMark_C2S>("markId: {}", MarksOf(reader, 200001).bookmark(0).markid()));
  EXPECT_EQ(save(256), std::nullopt);
}

TEST_F(BookmarksTest, AnErrorReportNeedsAKind) {
  const Client reader = SignIn();
  reader.Tell(Make<ReportBookErrorInfo_C2S>("bookId: 200001 bookErrorType: HAVE_TYPO bookContent: ''"));
  EXPECT_EQ(reader.ErrorOf(Make<ReportBookErrorInfo_C2S>("bookId: 200001 bookContent: ''")), ERRPR_PARAM_ERROR);
}

// Whatever a request stores, in any table, counts in its account's and its address's quota of the day: a reader's
// error reports of whole pages fill his day and no more, across a restart, and leave another reader, and his own
// next day, theirs.
TEST_F(BookmarksTest, ErrorReportsFillOnlyTheirAccountsDay) {
  Client reader = SignIn();
  const std::string page(doors::kLongestPageInBytes, 'a');
  const auto report = [&](const Client& who, int book) {
    return who.ErrorOf(Make<ReportBookErrorInfo_C2S>(
        "bookId: {} bookErrorType: [HAVE_TYPO, PART_MISSING, CONTENT_ERROR] bookContent: '{}'", book, page));
  };
  const auto fileBytes = [&] {
    int64_t bytes = 0;
    As(reader, [&](Call& call) { bytes = call.db.Number("PRAGMA page_count") * call.db.Number("PRAGMA page_size"); });
    return bytes;
  };
  const int64_t before = fileBytes();
  int kept = 0;
  while (kept < 1000 && report(reader, kept) == std::nullopt) ++kept;
  EXPECT_EQ(report(reader, kept), ERROR_NORMAL);
  Relaunch();
  reader.url = server->Url();
  EXPECT_EQ(report(reader, kept), ERROR_NORMAL) << "a restart forgot the day";
  // What counts is what the file grows by, its indexes' pages too.
  EXPECT_LE(fileBytes() - before, doors::kMostStoredBytesPerAccountDay);
  EXPECT_GT(fileBytes() - before, doors::kMostStoredBytesPerAccountDay * 9 / 10);
  EXPECT_EQ(report(SignIn("13800000002"), 0), std::nullopt) << "one reader filled another's day";
  Wait(kDay);
  EXPECT_EQ(report(reader, kept), std::nullopt) << "a new day";
}

// An address's quota binds after its account's, far beyond a school's thousand pupils' busy day, and before an
// attacker's guests of one address fill the disk; a stranger counts only in his address's.
TEST_F(BookmarksTest, AnAddressHoldsASchoolsDayAndBindsTheGuestsOfOne) {
  const auto stores = [&](UserId user, const std::string& address, int64_t bytes) {
    try {
      server->Transact(
          [&](Call& call) { call.Memory<StoredToday>().Charge(call.db, user, address, bytes, call.today); });
      return true;
    } catch (const OverQuota&) {
      return false;
    }
  };
  server->Transact([](Call& call) {
    for (UserId user : std::views::iota(1, 2200)) {
      call.db.Run("INSERT INTO users (id, serialNumber, createdAt, profile) VALUES (?1, ?1, 0, '')", user);
    }
  });
  constexpr int64_t kBusyDay = 1 << 20;
  for (UserId pupil = 1; pupil <= 1000; ++pupil) ASSERT_TRUE(stores(pupil, "school", kBusyDay)) << pupil;
  EXPECT_FALSE(stores(1, "school", doors::kMostStoredBytesPerAccountDay)) << "an account's day";
  EXPECT_TRUE(stores(1, "school", doors::kMostStoredBytesPerAccountDay - kBusyDay)) << "a refusal was counted";
  int64_t guests = 0;
  for (UserId guest = 2000; stores(guest, "attacker", doors::kMostStoredBytesPerAccountDay); ++guest) ++guests;
  EXPECT_EQ(guests * doors::kMostStoredBytesPerAccountDay, doors::kMostStoredBytesPerAddressDay);
  EXPECT_FALSE(stores(kNobody, "attacker", 1)) << "a stranger of a full address";
  EXPECT_TRUE(stores(kNobody, "elsewhere", doors::kMostStoredBytesPerAccountDay));
  EXPECT_TRUE(stores(kNobody, "elsewhere", doors::kMostStoredBytesPerAccountDay)) << "a stranger has no account's";
  Wait(kDay);
  EXPECT_TRUE(stores(2000, "attacker", doors::kMostStoredBytesPerAccountDay)) << "a new day";
  server->Transact([&](Call& call) {
    EXPECT_EQ(call.db.Number("SELECT count(*) FROM accountsStoredToday"), 1) << "the days gone are dropped";
    EXPECT_EQ(call.db.Number("SELECT count(*) FROM addressesStoredToday"), 1) << "the days gone are dropped";
  });
}

}  // namespace
}  // namespace server
