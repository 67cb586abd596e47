#pragma once

#include "core/books/books.h"
#include "engine/scene/component.h"

class ScrollView;

/// Whether a vertical list is close enough to its end for the next page to be wanted.
bool IsNearEnd(const ScrollView& list);

/// Fetches the pages of one query of the catalogue as its list is scrolled, and shows the list's state.
class CataloguePager : public Component {
 public:
  /// The whole catalogue, so many books to a page.
  static protocol::RequestBookManage_C2S QueryOfAll(int rows);

  /// Starts again from the first page. `leading` are books of the device's own, which come before the server's.
  void Start(const protocol::RequestBookManage_C2S& newQuery, Books::List leading = {});
  const Books::List& Listed() const { return books; }
  /// How many books the list has when every page has come.
  int Total() const { return total; }
  bool FoundNothing() const { return !hasNextPage && books.empty(); }

  Signal<> onChanged;

 private:
  void OnCreate() override;
  void Update() override;
  void AskNextPage();
  Routine FetchPage();
  void Replace(const protocol::BookDetail& read);

  Ref<ScrollView> scrollRect;
  Ref<SceneObject> loading, empty, failed;
  protocol::RequestBookManage_C2S query;
  Books::List books;
  int total = 0, leadingCount = 0;
  bool hasNextPage = false;
  Routine fetching;

  REFLECTED(CataloguePager)
};
