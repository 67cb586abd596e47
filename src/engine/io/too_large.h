#pragma once

#include <stdexcept>

/// What a reader throws when what it is given would cost more than its bound to read: a file refused for its size,
/// not for damage.
struct TooLarge : std::runtime_error {
  using std::runtime_error::runtime_error;
};
