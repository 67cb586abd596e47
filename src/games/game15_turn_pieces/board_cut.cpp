// How a board is cut into pieces: each piece is grown at random inside a free region, after the regions have been
// given their share of the pieces still to place.

#include <numeric>
#include <set>

#include "engine/base/random.h"
#include "games/game15_turn_pieces/game15.h"

namespace Games {
namespace {

// The tries nest: up to kAttempts whole boards, and for each piece on them up to kTries rolls of
// its size and kTries growths.
constexpr int kAttempts = 500, kTries = 200, kWidestSpan = 5;
// Large enough that a weight can be halved many times in whole numbers before it reaches the floor
// of 1.
constexpr int64_t kWeightPerPiece = 1'000'000;

using Region = std::vector<int>;

// A board being cut, stored row by row: a cell holds its piece's number, or -1 while it is free.
// No piece may cover more than largest cells.
struct Board {
  int rows, columns, pieces, largest;
  std::vector<int> cells;

  // The fewest pieces that can cover size cells, rounded up: 7 cells with a largest of 3 need 3.
  int CeilShare(int size) const { return (size + largest - 1) / largest; }

  /// Up, down, left and right, where there is a cell.
  std::vector<int> Neighbours(int cell) const {
    std::vector<int> around;
    const int row = cell / columns, column = cell % columns;
    if (row > 0) around.push_back(cell - columns);
    if (row + 1 < rows) around.push_back(cell + columns);
    // The column tests stop a step from wrapping into another row: with 3 columns, cells 2 and 3
    // are consecutive numbers but not neighbours.
    if (column > 0) around.push_back(cell - 1);
    if (column + 1 < columns) around.push_back(cell + 1);
    return around;
  }
  std::vector<int> FreeNeighbours(int cell) const {
    std::vector<int> around = Neighbours(cell);
    std::erase_if(around, [this](int other) { return cells[other] >= 0; });
    return around;
  }

  /// The connected free regions, in the order their first cells come row by row.
  std::vector<Region> FreeRegions() const {
    std::vector<Region> regions;
    std::vector<bool> seen(cells.size());
    for (int start = 0; start < std::ssize(cells); ++start) {
      if (cells[start] >= 0 || seen[start]) continue;
      Region& region = regions.emplace_back();
      std::vector<int> stack{start};
      seen[start] = true;
      while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        region.push_back(cell);
        for (const int other : FreeNeighbours(cell)) {
          // Marked when pushed, not when popped, so that a cell reached from two sides enters the
          // region once.
          if (!seen[other]) stack.push_back(other), seen[other] = true;
        }
      }
    }
    return regions;
  }

  /// The fewest pieces that the free regions can take.
  int Need(const std::vector<Region>& regions) const {
    return std::accumulate(regions.begin(), regions.end(), 0,
                           [this](int sum, const Region& region) { return sum + CeilShare(std::ssize(region)); });
  }

  /// A lone free cell that no piece could be placed on joins the smallest piece beside it, if that has room.
  bool AbsorbLoneCells(const std::vector<Region>& regions, int placed) {
    // Acts only when the pieces left cannot cover the free regions, and only once there is a piece
    // to join.
    if (placed == 0 || regions.empty() || pieces - placed >= Need(regions)) return false;
    bool absorbed = false;
    for (const Region& region : regions) {
      if (region.size() != 1) continue;
      int smallest = -1, smallestSize = 0;
      for (const int other : Neighbours(region[0])) {
        if (cells[other] < 0) continue;
        // Counted afresh for each lone cell, so a piece that has just taken one in this pass is
        // measured with it.
        const int size = std::ranges::count(cells, cells[other]);
        if (smallest < 0 || size < smallestSize) smallest = cells[other], smallestSize = size;
      }
      if (smallest >= 0 && smallestSize < largest) cells[region[0]] = smallest, absorbed = true;
    }
    return absorbed;
  }

  /// The region to cut the next piece from, and into how many pieces it is to be cut: larger regions, and those not
  /// yet given extra pieces, are likelier.
  std::optional<std::pair<Region, int>> ChooseRegion(const std::vector<Region>& regions, int left,
                                                     Random& random) const {
    const int count = std::ssize(regions);
    // Each region needs a piece of its own, so more regions than pieces left cannot be cut.
    if (count > left) return std::nullopt;
    std::vector<int> splits;
    std::vector<int64_t> weights;
    for (const Region& region : regions) {
      splits.push_back(CeilShare(std::ssize(region)));
      weights.push_back(splits.back() * kWeightPerPiece);
    }
    // TryCut has already checked that Need fits, so with one piece per region every share is 1 and
    // the choice is an even draw.
    if (count == left) {
      const int chosen = random.Range(0, count);
      return std::pair{regions[chosen], splits[chosen]};
    }
    const int freeCells = std::accumulate(regions.begin(), regions.end(), 0,
                                          [](int sum, const Region& region) { return sum + std::ssize(region); });
    // Pieces cannot be empty either, so there must be at least one free cell for each; this also
    // refuses a board with no free region left.
    if (Need(regions) > left || freeCells < left) return std::nullopt;
    const auto byWeight = [&] {
      // The ticket falls into the first region whose weight takes it below zero. With weights of 3
      // and 1 million, 2.5 million picks the first and 3.2 million the second; the last index
      // catches a ticket equal to the whole sum.
      int64_t ticket =
          static_cast<int64_t>(random.Value() * static_cast<double>(std::reduce(weights.begin(), weights.end())));
      for (int index = 0; index < count; ++index) {
        if ((ticket -= weights[index]) < 0) return index;
      }
      return count - 1;
    };
    // Hands out the pieces beyond the minimum until the shares add up to those left. Halving the
    // weight after each extra spreads them, and the floor of 1 keeps the region in the draw.
    while (std::reduce(splits.begin(), splits.end()) < left) {
      const int extra = byWeight();
      ++splits[extra];
      weights[extra] = std::max<int64_t>(weights[extra] / 2, 1);
    }
    const int chosen = byWeight();
    return std::pair{regions[chosen], splits[chosen]};
  }

  /// The size of one of the `split` parts into which a region of `size` cells is cut, none larger than allowed.
  int PieceSize(int size, int split, Random& random) const {
    // The extras are dealt without regard to a region's cells, so its share can exceed them; -1
    // makes TryCut give up this board.
    if (size < split) return -1;
    for (int attempt = 0; attempt < kTries; ++attempt) {
      std::vector<int> parts;
      int sum = 0;
      for (int part = 0; part + 1 < split; ++part) {
        // Lowers the ceiling when few cells remain, which makes a workable last part likelier but
        // not certain. For 7 cells in 3 parts with a largest of 4, a first part of 4 caps the
        // second at 3; rolling 3 leaves nothing for the last, and the parts are rolled again.
        const int most = size - sum < (largest - 1 - part) + split ? largest + 1 - split + part : largest;
        parts.push_back(random.Range(1, std::max(most, 1) + 1));
        sum += parts.back();
      }
      // The last part takes whatever remains, which may be zero, negative or too large, hence the
      // check that follows.
      parts.push_back(size - sum);
      if (std::ranges::all_of(parts, [this](int part) { return part >= 1 && part <= largest; }))
        return random.Pick(parts);
    }
    return -1;
  }

  // Spans at most kWidestSpan rows and columns: rows 2 to 6 pass, 2 to 7 do not. A piece without
  // cells passes too, so IsFairCut tests for that first.
  bool IsNarrow(int piece) const {
    int top = rows, bottom = -1, left = columns, right = -1;
    for (int cell = 0; cell < std::ssize(cells); ++cell) {
      if (cells[cell] != piece) continue;
      top = std::min(top, cell / columns), bottom = std::max(bottom, cell / columns);
      left = std::min(left, cell % columns), right = std::max(right, cell % columns);
    }
    return bottom - top < kWidestSpan && right - left < kWidestSpan;
  }

  /// Grows a piece from a random cell of the region, a free neighbour at a time.
  bool Grow(const Region& region, int piece, int size, Random& random) {
    for (int attempt = 0; attempt < kTries; ++attempt) {
      std::vector<int> grown{random.Pick(region)};
      cells[grown[0]] = piece;
      std::set<int> spent;
      while (std::ssize(grown) < size) {
        // Growth goes on from the newest cell, which makes winding shapes; only at a dead end does
        // it look back through the earlier cells.
        std::vector<int> around = FreeNeighbours(grown.back());
        if (around.empty()) {
          // Free cells only become fewer during an attempt, so a cell without a free neighbour
          // stays that way and need not be looked at again.
          spent.insert(grown.back());
          for (const int cell : grown) {
            if (spent.contains(cell)) continue;
            around = FreeNeighbours(cell);
            if (!around.empty()) break;
            spent.insert(cell);
          }
        }
        if (around.empty()) break;
        grown.push_back(random.Pick(around));
        cells[grown.back()] = piece;
      }
      if (IsNarrow(piece)) return true;
      // Frees the cells again, so that the next attempt starts from the same region.
      for (const int cell : grown) cells[cell] = -1;
    }
    return false;
  }

  bool TryCut(Random& random) {
    // A failed try leaves its pieces behind, so each one starts by freeing the whole board.
    std::ranges::fill(cells, -1);
    for (int placed = 0; placed < pieces; ++placed) {
      std::vector<Region> regions = FreeRegions();
      // Joining lone cells changes what is free, so the regions have to be found again before they
      // are counted and cut.
      if (AbsorbLoneCells(regions, placed)) regions = FreeRegions();
      if (Need(regions) > pieces - placed) return false;
      const auto chosen = ChooseRegion(regions, pieces - placed, random);
      if (!chosen) return false;
      const int size = PieceSize(std::ssize(chosen->first), chosen->second, random);
      if (size < 1 || !Grow(chosen->first, placed, size, random)) return false;
    }
    // Checks the finished board again, since a lone cell joined to a piece after its growth may
    // have stretched it past the widest span.
    return IsFairCut(cells, columns, pieces, largest);
  }
};

}  // namespace

// Numbers the cells along a path that turns at the end of each row, so consecutive cells touch and
// each piece is connected. blockCount must not be zero, as the lengths are divided by it.
std::vector<int> SnakeCut(int rowCount, int columnCount, int blockCount) {
  const int total = rowCount * columnCount;
  std::vector<int> cells(total);
  for (int step = 0, piece = 0, taken = 0; step < total; ++step) {
    const int row = step / columnCount, along = step % columnCount;
    const int column = row % 2 == 0 ? along : columnCount - 1 - along;
    // The first pieces take the remainder, one cell each: 10 cells in 4 pieces give lengths of 3,
    // 3, 2 and 2.
    const int length = total / blockCount + (piece < total % blockCount ? 1 : 0);
    cells[row * columnCount + column] = piece;
    if (++taken == length) ++piece, taken = 0;
  }
  return cells;
}

bool IsFairCut(const std::vector<int>& pieces, int columnCount, int blockCount, int blockMaxArea) {
  if (columnCount < 1 || pieces.size() % columnCount != 0) return false;
  Board board{static_cast<int>(pieces.size()) / columnCount, columnCount, blockCount, blockMaxArea, pieces};
  for (int piece = 0; piece < blockCount; ++piece) {
    const std::vector<int> own = [&] {
      std::vector<int> cells;
      for (int cell = 0; cell < std::ssize(pieces); ++cell)
        if (pieces[cell] == piece) cells.push_back(cell);
      return cells;
    }();
    if (own.empty() || std::ssize(own) > blockMaxArea || !board.IsNarrow(piece)) return false;
    // Connected: a flood from its first cell over its own cells reaches them all.
    std::set<int> reached{own[0]};
    std::vector<int> stack{own[0]};
    while (!stack.empty()) {
      const int cell = stack.back();
      stack.pop_back();
      for (const int other : board.Neighbours(cell)) {
        // The insertion succeeds only for a cell not yet reached, which keeps the flood from going
        // round in circles.
        if (pieces[other] == piece && reached.insert(other).second) stack.push_back(other);
      }
    }
    if (reached.size() != own.size()) return false;
  }
  // The loop looks only for the numbers 0 to blockCount - 1, so a cell still at -1, or with a
  // number too high, is caught here.
  return std::ranges::all_of(pieces, [blockCount](int piece) { return piece >= 0 && piece < blockCount; });
}

// Returns one piece number per cell, row by row, and falls back to the snake when no random try
// succeeds, so the caller gets a full board in either case.
std::vector<int> CutBoard(int rowCount, int columnCount, int blockCount, int blockMaxArea, Random& random) {
  Board board{rowCount, columnCount, blockCount, blockMaxArea, std::vector<int>(rowCount * columnCount, -1)};
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (board.TryCut(random)) return board.cells;
  }
  return SnakeCut(rowCount, columnCount, blockCount);
}

}  // namespace Games
