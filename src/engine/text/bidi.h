#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

/// The directions of a text, by the Unicode bidirectional algorithm. Even levels run left to right, odd ones right to
/// left.
namespace Bidi {

/// Whether the character could run right to left. A text without one needs no reordering.
bool RunsRightToLeft(char32_t character);
/// Whether its script joins, reorders or stacks its letters, as Arabic and Devanagari do, so that only a shaper can
/// set it.
bool NeedsShaping(char32_t character);

struct Levels {
  /// One for each character.
  std::vector<uint8_t> characters;
  /// Of the paragraph that each character is in: odd for one that begins at the right.
  std::vector<uint8_t> paragraphs;
};

/// Each line break ends a paragraph, whose direction is that of its first letter.
Levels Resolve(std::u32string_view text);
/// The characters of one line, by the levels that they have on it, in the order in which they are seen from the left.
std::vector<int> VisualOrder(std::span<const uint8_t> levels);

}  // namespace Bidi
