/*
 * Turns inline markup into runs of styled text, and makes plain text into such markup or back. The
 * parser goes from one "<" to the next, offers what stands before the ">" to the stacks of open
 * tags, and ends a run where a tag is accepted or a "<<" is met. Runs hold positions and views
 * into the markup, which must therefore outlive them.
 */
#include "engine/text/rich_text.h"

#include <charconv>

#include "engine/text/utf.h"

namespace {

// Bounds the search for ">", so that a stray "<" does not scan the whole text. A tag can hold 255
// units between its brackets.
constexpr size_t kLongestTag = 256;
constexpr float kLargestSize = 2000;

std::optional<float> ParseSize(const std::string& text) {
  float size = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  // The end check refuses "50px"; the range refuses "nan" and "inf", which from_chars reads as
  // numbers.
  const bool isValid = error == std::errc() && end == text.data() + text.size() && size > 0 && size <= kLargestSize;
  return isValid ? std::optional(size) : std::nullopt;
}

std::u16string_view Unquote(std::u16string_view value) {
  const bool isQuoted = value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
  return isQuoted ? value.substr(1, value.size() - 2) : value;
}

/// The tags that are open at one point of the text.
class OpenTags {
 public:
  /// Takes what stands between the angle brackets. False if that is no tag.
  bool Apply(std::u16string_view tag) {
    if (tag == u"b") return Open(bolds, std::optional(true));
    if (tag == u"/b") return Close(bolds);
    if (tag == u"/color") return Close(colors);
    if (tag == u"/size") return Close(sizes);
    if (tag == u"/link") return Close(links);

    const size_t equals = tag.find('=');
    if (equals == tag.npos) return false;
    const std::u16string_view name = tag.substr(0, equals), value = Unquote(tag.substr(equals + 1));
    if (name == u"color") return Open(colors, Color::Parse(Utf::ToUtf8(value)));
    if (name == u"size") return Open(sizes, ParseSize(Utf::ToUtf8(value)));
    return name == u"link" && Open(links, std::optional(value));
  }

  TextRun Run(size_t start, size_t end) const {
    return {static_cast<int>(start), static_cast<int>(end), Innermost(colors),
            Innermost(sizes),        !bolds.empty(),        Innermost(links).value_or(u"")};
  }

 private:
  template <class T>
  static bool Open(std::vector<T>& stack, const std::optional<T>& value) {
    if (value) stack.push_back(*value);
    return value.has_value();
  }
  template <class T>
  static bool Close(std::vector<T>& stack) {
    // A closing tag with nothing to close still counts as a tag, so it vanishes from the text.
    if (!stack.empty()) stack.pop_back();
    return true;
  }
  template <class T>
  static std::optional<T> Innermost(const std::vector<T>& stack) {
    return stack.empty() ? std::nullopt : std::optional(stack.back());
  }

  // Each kind has its own stack, so tags of different kinds may close in any order.
  std::vector<Color> colors;
  std::vector<float> sizes;
  std::vector<bool> bolds;
  std::vector<std::u16string_view> links;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::u16string_view markup) {
  std::vector<TextRun> runs;
  OpenTags tags;
  size_t start = 0;
  for (size_t open = markup.find('<'); open != markup.npos; open = markup.find('<', std::max(open + 1, start))) {
    const std::u16string_view rest = markup.substr(open + 1, kLongestTag);
    if (rest.starts_with(u'<')) {
      // The run keeps the first "<" and the second is skipped: "a<<b" gives [0, 2) and [3, 4).
      runs.push_back(tags.Run(start, open + 1));
      start = open + 2;
      continue;
    }
    const size_t length = rest.find('>');
    // Taken before Apply changes the stacks: in "a<b>c", [0, 1) is plain and [4, 5) bold.
    const TextRun before = tags.Run(start, open);
    if (length == rest.npos || !tags.Apply(rest.substr(0, length))) continue;
    if (open > start) runs.push_back(before);
    start = open + length + 2;
  }
  if (start < markup.size()) runs.push_back(tags.Run(start, markup.size()));
  return runs;
}

std::string EscapeRichText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char unit : text) {
    if (unit == '<') escaped += '<';
    escaped += unit;
  }
  return escaped;
}

std::string StripRichText(std::string_view markup) {
  const std::u16string units = Utf::ToUtf16(markup);
  std::u16string plain;
  for (const TextRun& run : ParseRichText(units)) plain.append(units, run.start, run.end - run.start);
  return Utf::ToUtf8(plain);
}
