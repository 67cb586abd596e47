#include <climits>

#include "tests/server/server_test.h"

namespace server {
namespace {

/// A paged list, asked for one page: how many rows came, or the error.
using Lister = std::function<std::variant<int, ErrorCode>(const Client& client, int page, int rows)>;

template <class Request, class Reply>
Lister List(std::string form, int (Reply::*size)() const) {
  return [form, size](const Client& client, int page, int rows) -> std::variant<int, ErrorCode> {
    const Request request = Make<Request>(form, page, rows);
    if (const auto error = client.ErrorOf(request)) return *error;
    return (client.Ask<Reply>(request).*size)();
  };
}

class PagingTest : public ServerTest {};

// Every list that the app pages through answers a page far past the end with no rows, whatever its number, and
// refuses a page or a row count below 1 (the rankings read a 0 as not given: the first page, of the usual rows).
TEST_F(PagingTest, APagePastTheEndIsEmptyAndNoneBelowTheFirstIsAnswered) {
  const std::pair<const char*, Lister> lists[] = {
      {"comments",
       List<RequestUserDiscuss_C2S>(
           "discussModeId: '3' discussMode: READER_DISCUSS_TYPE page: {} rows: {} discussSortRule: HEAT_SORT",
           &RequestUserDiscuss_S2C::userdiscusslist_size)},
      {"newest comments",
       List<RequestUserDiscuss_C2S>(
           "discussModeId: '3' discussMode: READER_DISCUSS_TYPE page: {} rows: {} discussSortRule: NEW_SORT",
           &RequestUserDiscuss_S2C::userdiscusslist_size)},
      {"articles", List<RequestArticleModule_C2S>("page: {} rows: {} showType: ALL_TYPE",
                                                  &RequestArticleModule_S2C::articlelist_size)},
      {"certificates", List<RequestUserHistoryVsrtExamRecord_C2S>(
                           "page: {} rows: {}", &RequestUserHistoryVsrtExamRecord_S2C::vsrtexamcert_size)},
      {"feedback replies",
       List<RequestFeedbackReplyList_C2S>("page: {} rows: {}", &RequestFeedbackReplyList_S2C::replies_size)},
      {"catalogue", List<RequestBookManage_C2S>("bookSortRule: TIME_SORT searchBook: '' page: {} rows: {}",
                                                &RequestBookManage_S2C::booklist_size)},
      {"shelf",
       List<RequestUserBookshelfList_C2S>("page: {} rows: {}", &RequestUserBookshelfList_S2C::bookdetail_size)},
      {"reading stars", List<RequestReadingStarOnRankList_C2S>(
                            "page: {} rows: {}", &RequestReadingStarOnRankList_S2C::thisreadingstarrecord_size)},
      {"rankings", List<RequestRankingList_C2S>("page: {} rows: {} rankingType: RANKING_READ_TIME",
                                                &RequestRankingList_S2C::rankinglist_size)},
  };
  const Client client = SignIn();
  for (const auto& [name, list] : lists) {
    EXPECT_EQ(list(client, INT_MAX, 10), (std::variant<int, ErrorCode>(0))) << name;
    if (std::string_view(name) == "rankings") continue;
    EXPECT_EQ(list(client, 0, 10), (std::variant<int, ErrorCode>(ERRPR_PARAM_ERROR))) << name;
    EXPECT_EQ(list(client, 1, 0), (std::variant<int, ErrorCode>(ERRPR_PARAM_ERROR))) << name;
  }
}

}  // namespace
}  // namespace server
