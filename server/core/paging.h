#pragma once

#include <cstdint>
#include <limits>

#include "server/core/call.h"

namespace server {

/// One page of a list, as a request names it: pages count from 1 and hold from 1 to `most` rows, and anything else
/// is refused. The offset is counted in 64 bits, so that no page number can wrap it: a page past the end is empty.
struct Page {
  Page(int number, int rows, int most = std::numeric_limits<int>::max())
      : rows(rows), offset((int64_t{number} - 1) * rows) {
    Require(number >= 1 && rows >= 1 && rows <= most);
  }

  int64_t rows, offset;
};

}  // namespace server
