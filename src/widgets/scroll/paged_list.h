#pragma once

#include <algorithm>
#include <climits>
#include <optional>

/// Where a list that the server sends a page at a time stands: the page to ask for, whether one is on its way, whether
/// the end has come, and whether the list turned out empty. Pages count from 1. A page that fails is asked for again,
/// and a reply that is not the page awaited is dropped. It holds no rows and knows no scene, so any list can keep one
/// beside its `ScrollRectPaged`.
class PagedList {
 public:
  /// A page shorter than `rowsPerPage`, or page `lastPage`, is the end.
  explicit PagedList(int rowsPerPage, int lastPage = INT_MAX) : rowsPerPage(rowsPerPage), lastPage(lastPage) {}

  /// Forgets every page: the next ask is for the first again, and a reply still on its way is dropped.
  void Reset() { *this = PagedList(rowsPerPage, lastPage); }

  /// The page after those taken, which is now awaited; nothing while a page is on its way or once the end has come.
  std::optional<int> Next() {
    if (IsLoading() || IsEnd()) return std::nullopt;
    return Ask(taken + 1);
  }
  /// As `Next`, but once the end has come the last page is asked for again, for the rows added since.
  std::optional<int> NextOrLast() {
    if (IsLoading()) return std::nullopt;
    return Ask(IsEnd() ? std::max(1, taken) : taken + 1);
  }

  /// Whether a reply for `page` is the one awaited.
  bool Awaits(int page) const { return awaited == page; }
  /// The awaited page came with `rows` rows. Returns false, and changes nothing, when no page was awaited.
  bool Take(int rows) {
    if (!IsLoading()) return false;
    taken = std::max(taken, awaited);
    if (awaited == 1) isEmpty = rows == 0;
    isEnd = rows < rowsPerPage || taken >= lastPage;
    awaited = 0;
    return true;
  }
  /// The awaited page did not come: the latch opens, and the same page is the next asked for.
  void Fail() { awaited = 0; }

  bool IsLoading() const { return awaited != 0; }
  /// No page has come yet: a failure now shows the list's failed state rather than a short toast.
  bool IsFirst() const { return taken == 0; }
  bool IsEnd() const { return isEnd; }
  /// The first page came without a row.
  bool IsEmpty() const { return isEmpty; }
  /// The pages taken so far.
  int Taken() const { return taken; }
  int RowsPerPage() const { return rowsPerPage; }

 private:
  int Ask(int page) {
    awaited = page;
    return page;
  }

  int rowsPerPage, lastPage;
  int taken = 0, awaited = 0;
  bool isEnd = false, isEmpty = false;
};
