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

}  // namespace
}  // namespace server
