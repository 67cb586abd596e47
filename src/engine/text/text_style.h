#pragma once

/// `Figure` is the condensed face for numbers, whose digits all have one width. What a family lacks comes from `Sans`.
enum class FontFamily { Sans, Serif, Figure };

/// Where the text sits in its box. `Left`, `Center` and `Right` are halfway down; `Top` and `Bottom` are centred.
enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

enum class TextWrap {
  /// By the usual rules: no closing punctuation starts a line, and no paragraph ends on one or two characters alone.
  Words,
  /// For books: Chinese breaks at any character, so that rows can be counted. Latin words stay whole.
  Anywhere,
  /// Only at line breaks.
  None,
};

/// What becomes of text that does not fit. The first line is always kept.
enum class TextOverflow { Overflow, Truncate, Ellipsis };

/// Everything but the colour that decides how a text is set.
struct TextStyle {
  static constexpr float kNaturalLineHeight = 1.4f;

  FontFamily font = FontFamily::Sans;
  float fontSize = 40;
  bool bold = false;
  TextAlign align = TextAlign::TopLeft;
  TextWrap wrap = TextWrap::Words;
  TextOverflow overflow = TextOverflow::Overflow;
  /// In ems of the largest character on the line, which is centred in it.
  float lineHeight = kNaturalLineHeight;
  float letterSpacing = 0;
  /// Above 0, further lines do not fit however high the box is.
  int maxLines = 0;
  /// Above 0, the text shrinks as far as this size in order to fit.
  float minFontSize = 0;
  bool richText = true;
};
