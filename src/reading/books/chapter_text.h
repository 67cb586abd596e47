#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

/// What a reader sees of an HTML document: a line for each paragraph, with entities decoded, and where each element
/// with an id begins in it.
struct ChapterText {
  /// In linear time, from the document's own characters: the text is copied, never converted.
  static ChapterText Of(std::u16string_view html);

  std::u16string text;
  /// By id (or by the name of an old-style anchor), the offset in `text` of what the element holds.
  std::unordered_map<std::string, int> anchors;
};
