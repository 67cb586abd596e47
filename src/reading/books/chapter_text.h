#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

/// What a reader sees of an HTML document: a line for each paragraph, with entities decoded, and where each element
/// with an id begins in it.
struct ChapterText {
  /// By id (or by the name of an old-style anchor), the offset in `text` of what the element holds.
  using Anchors = std::unordered_map<std::string, int>;
  /// Appends the next piece of a document's characters; false when there are no more.
  using Source = std::function<bool(std::u16string& html)>;

  /// What the entities that a book's documents declare may write beyond what their declarations and references hold,
  /// in all: a chapter that uses a motto a thousand times takes a few thousand, a billion laughs a billion.
  static constexpr size_t kEntityUnits = 4 << 20;
  /// What a document may write: the length that the text may not pass, and what its entities may still write past
  /// what the document holds, which it takes from.
  struct Bounds {
    size_t mostUnits = SIZE_MAX, entityUnits = kEntityUnits;
  };

  /// Writes the text of the document at the end of `text`, reading it a piece at a time, in linear time: its
  /// characters are copied, never converted. Its anchors count from where it began. Throws `TooLarge` where it would
  /// pass its bounds.
  static Anchors Append(const Source& source, std::u16string& text, Bounds& bounds);
  /// The same for a whole document.
  static ChapterText Of(std::u16string_view html);

  std::u16string text;
  Anchors anchors;
};
