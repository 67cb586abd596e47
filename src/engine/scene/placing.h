#pragma once

#include <cstddef>

namespace Placing {

/// How many times an object's place in the world has been worked out anew since the engine began: what reading the
/// objects' rectangles and positions has cost so far. Moving a list makes every row in it stale, so a frame that
/// reads only the rows in sight works out a few, and one that reads every row works out all of them.
size_t WorldMatricesWorkedOut();

}  // namespace Placing
