#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

/// A stretch of text between tags, in UTF-16 units of the marked-up text.
struct TextRun {
  int start = 0, end = 0;
  std::optional<Color> color;
  std::optional<float> size;
  bool bold = false;
  /// The id of the link that it is part of, as a view into the text.
  std::u16string_view link;
};

/// Reads `<color=#F85053>`, `<size=50>`, `<b>` and `<link=id>`, which may nest and need not be closed, and "<<" as a
/// plain "<". Anything else in angle brackets is plain text.
std::vector<TextRun> ParseRichText(std::u16string_view markup);

/// Text of the user's or a book's, made to show as it is written when read as markup.
std::string EscapeRichText(std::string_view text);

/// What a reader sees of it.
std::string StripRichText(std::string_view markup);
