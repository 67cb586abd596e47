/*
 * Checks the paging state that decides which page a list asks for next. Next hands out a page
 * number and closes a latch; Take or Fail opens it again, and Reset goes back to page 1. The cases
 * drive these calls by hand, with row counts standing for replies.
 */
#include "widgets/scroll/paged_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PagedListTest, AsksOnePageAtATimeAndDropsWhatIsNotAwaited) {
  PagedList list(10);
  EXPECT_TRUE(list.IsFirst());
  EXPECT_EQ(list.Next(), 1);
  EXPECT_EQ(list.Next(), std::nullopt) << "a second pull while the first page is on its way";
  // Page 1 is the one on its way, so a reply is matched by its number and not just by the list
  // being busy.
  EXPECT_FALSE(list.Awaits(2));
  EXPECT_TRUE(list.Take(10));
  EXPECT_FALSE(list.Take(10)) << "a reply that nothing awaited";
  EXPECT_EQ(list.Next(), 2);
  EXPECT_TRUE(list.Awaits(2));
  list.Reset();
  EXPECT_FALSE(list.Awaits(2)) << "a reply still on its way when the list starts again";
  EXPECT_EQ(list.Next(), 1);
}

TEST(PagedListTest, AFailedPageOpensTheLatchAndIsAskedForAgain) {
  PagedList list(10);
  list.Next();
  list.Fail();
  EXPECT_TRUE(list.IsFirst()) << "the failed state, not an empty list";
  EXPECT_FALSE(list.IsEmpty());
  EXPECT_EQ(list.Next(), 1);
  list.Take(10);
  EXPECT_EQ(list.Next(), 2);
  list.Fail();
  EXPECT_FALSE(list.IsLoading());
  EXPECT_EQ(list.Next(), 2);
  list.Take(10);
  EXPECT_EQ(list.Taken(), 2);
}

TEST(PagedListTest, TheEndStopsPaging) {
  struct Case {
    int rowsPerPage, lastPage;
    std::vector<int> pages;  // the rows of each page that comes
    int taken;
    bool isEmpty;
  };
  // In turn: an empty first page, a short page (3 of 10), an empty page after full ones, which
  // still counts as taken, and a full page that is the last allowed.
  for (const Case& c : std::vector<Case>{
           {10, INT_MAX, {0}, 1, true},
           {10, INT_MAX, {10, 3}, 2, false},
           {10, INT_MAX, {10, 10, 0}, 3, false},
           {20, 2, {20, 20}, 2, false},
       }) {
    PagedList list(c.rowsPerPage, c.lastPage);
    for (int rows : c.pages) {
      ASSERT_TRUE(list.Next());
      list.Take(rows);
    }
    EXPECT_TRUE(list.IsEnd());
    EXPECT_EQ(list.Next(), std::nullopt);
    EXPECT_EQ(list.Taken(), c.taken);
    EXPECT_EQ(list.IsEmpty(), c.isEmpty);
  }
}

TEST(PagedListTest, AListThatRereadsItsEndAsksForTheLastPageUntilItFills) {
  PagedList list(10);
  list.NextOrLast();
  list.Take(4);
  // Four rows of ten end the list, so page 1 is asked for again; once it comes back full, page 2
  // follows.
  EXPECT_EQ(list.NextOrLast(), 1);
  EXPECT_EQ(list.NextOrLast(), std::nullopt);
  list.Take(10);
  EXPECT_FALSE(list.IsEnd());
  EXPECT_EQ(list.NextOrLast(), 2);
}

}  // namespace
