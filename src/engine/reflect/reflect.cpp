/*
 * Throws `std::invalid_argument` when the number of arguments given differs from the number
 * wanted.
 */
#include "engine/reflect/reflect.h"

#include <fmt/format.h>

#include <stdexcept>

void detail::CheckArgumentCount(size_t given, size_t wanted) {
  if (given != wanted) throw std::invalid_argument(fmt::format("expected {} arguments, not {}", wanted, given));
}
