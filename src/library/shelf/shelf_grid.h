#pragma once

#include "engine/scene/component.h"

class BookDetialItem;
class ScrollView;

/// Lays out a shelf of any length with only as many tiles as can be seen, by moving them along as it scrolls.
class ShelfGrid : public Component {
 public:
  /// Has every tile filled afresh. The add-book tile, if wanted, follows the last book.
  void Show(int newBookCount, bool hasAddTile);
  /// Empty while that book is out of sight.
  Ref<BookDetialItem> TileOf(int index) const;

  /// A tile is to show the book at this index.
  Signal<BookDetialItem&, int> onFill;

 private:
  struct Slot {
    Ref<BookDetialItem> tile;
    int index = kNone;
  };
  static constexpr int kNone = -1;

  void LateUpdate() override { FillVisible(); }
  void FillVisible();
  void Place(const Ref<SceneObject>& cell, int index) const;

  Ref<ScrollView> scrollRect;
  Ref<BookDetialItem> bookDetialPfb;
  Ref<SceneObject> addNewBookBtn;
  std::vector<Slot> slots;
  int bookCount = 0, columns = 1;
  Vec2 cellSize{1};

  REFLECTED(ShelfGrid)
};
