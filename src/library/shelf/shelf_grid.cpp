/*
 * Sizes its host for the whole shelf but keeps tiles only for the rows in and near the view. Show
 * computes the layout and forgets what each slot held; FillVisible, which also runs every frame,
 * then moves slots to the books now in sight and raises onFill for them.
 */
#include "library/shelf/shelf_grid.h"

#include <algorithm>

#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "library/book_items.h"

REFLECT(ShelfGrid, Component, scrollRect, bookDetialPfb, addNewBookBtn)

namespace {

constexpr int kPhoneColumns = 3;
constexpr float kGap = 44, kCoverAspect = 0.75f, kCaptionHeight = 112;
/// Beyond each edge of the view.
constexpr int kSpareRows = 1;

}  // namespace

void ShelfGrid::Show(int newBookCount, bool hasAddTile) {
  Layout::Rebuild();
  const float room = Host()->Size().x;
  bookCount = newBookCount;
  columns = GridLayoutGroup::ColumnsFollowingWidth(kPhoneColumns, room, kGap);
  // A room of 988 with 3 columns gives cells 300 wide: 3 * 300 + 2 * 44 = 988.
  cellSize.x = (room + kGap) / columns - kGap;
  cellSize.y = cellSize.x / kCoverAspect + kCaptionHeight;
  const int rows = (bookCount + hasAddTile + columns - 1) / columns;
  // Without the lower bound, an empty shelf would have a height of minus one gap.
  Host()->SetFixedSize({-1, std::max(0.f, rows * (cellSize.y + kGap) - kGap)});
  addNewBookBtn->SetActive(hasAddTile);
  Place(addNewBookBtn, bookCount);
  for (Slot& slot : slots) slot.index = kNone;
  // FillVisible reads world rectangles, which must reflect the new size.
  Layout::Rebuild();
  FillVisible();
}

Ref<BookDetialItem> ShelfGrid::TileOf(int index) const {
  const auto slot = std::ranges::find(slots, index, &Slot::index);
  return slot == slots.end() ? nullptr : slot->tile;
}

void ShelfGrid::FillVisible() {
  const Rect view = scrollRect->Viewport()->WorldRect();
  const float rowHeight = cellSize.y + kGap, scrolled = Host()->WorldRect().Max().y - view.Max().y;
  const int first = std::max(0, static_cast<int>(scrolled / rowHeight) - kSpareRows) * columns;
  // The 2 covers rows partly visible at the top and bottom.
  const int wanted = std::min(bookCount, (static_cast<int>(view.Size().y / rowHeight) + 2 + 2 * kSpareRows) * columns);
  while (std::ssize(slots) < wanted) slots.push_back({Instantiate(bookDetialPfb)});

  // A book keeps its tile for as long as it is in sight.
  for (int index = first; index < first + std::ssize(slots); ++index) {
    // With 18 slots, moving `first` from 0 to 3 refills only slots 0 to 2, now for books 18 to 20.
    Slot& slot = slots[index % slots.size()];
    slot.tile->SetActive(index < bookCount);
    if (index >= bookCount || std::exchange(slot.index, index) == index) continue;
    Place(slot.tile->Host(), index);
    onFill.Invoke(*slot.tile, index);
  }
}

void ShelfGrid::Place(const Ref<SceneObject>& cell, int index) const {
  cell->SetSize(cellSize);
  cell->SetAnchoredPosition(Vec2(index % columns, -(index / columns)) * (cellSize + kGap));
}
