#pragma once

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

  /// Writes the text of the document at the end of `text`, reading it a piece at a time, in linear time: its
  /// characters are copied, never converted. Its anchors count from where it began.
  static Anchors Append(const Source& source, std::u16string& text);
  /// The same for a whole document.
  static ChapterText Of(std::u16string_view html);

  std::u16string text;
  Anchors anchors;
};
