#pragma once

#include <string_view>

/// Where Unicode's rules let a line part, seen from one place of a text: the last such place at or before it, after
/// the text's start (or the start, if none is), and the first after it (or the text's end).
struct LineBreaks {
  int atOrBefore = 0, after = 0;

  /// The text should run a little past `offset`, as what follows a place decides whether it may part.
  static LineBreaks Around(std::u16string_view text, int offset);
};
