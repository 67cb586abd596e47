// StringUtils: stripping a chapter's markup. A scanner does it, as a regular expression runs out of stack on a long
// one.

#include <map>

#include "engine/text/strings.h"
#include "util/string_utils.h"

namespace {

constexpr size_t kNowhere = std::string_view::npos;
constexpr std::string_view kCommentStart = "<!--", kCommentEnd = "-->";

struct Block {
  std::string_view start, end;
};
constexpr Block kHiddenBlocks[] = {{"<script", "</script>"}, {"<style", "</style>"}, {"<object", "</object>"}};

/// Tells where each piece of markup ends. It must be asked from front to back.
class MarkupScanner {
 public:
  explicit MarkupScanner(std::string_view html) : text(ToLower(html)) {}

  /// The place after the markup that starts at `start`, or `kNowhere` if only text does.
  size_t EndOfMarkup(size_t start) {
    const std::string_view rest = std::string_view(text).substr(start);
    if (rest.starts_with(kCommentEnd)) return start + kCommentEnd.size();
    if (rest.starts_with(kCommentStart)) return EndOfComment(start);
    if (!rest.starts_with('<') || rest.starts_with("<\n") || rest.starts_with("<>")) return kNowhere;

    const size_t tagEnd = After(">", start);
    if (tagEnd == kNowhere || text[tagEnd - 2] == '/') return tagEnd;
    for (const Block& block : kHiddenBlocks) {
      const size_t blockEnd = rest.starts_with(block.start) ? After(block.end, tagEnd) : kNowhere;
      if (blockEnd != kNowhere) return blockEnd;
    }
    return tagEnd;
  }

 private:
  /// One that is never closed takes only its own line.
  size_t EndOfComment(size_t start) {
    const size_t end = After(kCommentEnd, start);
    return end != kNowhere ? end : std::min(text.find('\n', start), text.size());
  }

  size_t After(std::string_view closer, size_t from) {
    bool& hasRunOut = exhausted[closer];
    const size_t found = hasRunOut ? kNowhere : text.find(closer, from);
    hasRunOut = found == kNowhere;
    return hasRunOut ? kNowhere : found + closer.size();
  }

  std::string text;
  /// A closer that was sought in vain is not sought again, which keeps the time linear.
  std::map<std::string_view, bool> exhausted;
};

}  // namespace

std::string StringUtils::noHtml(std::string_view str) {
  MarkupScanner scanner(str);
  std::string plain;
  for (size_t place = 0; place < str.size();) {
    const size_t end = str[place] == '<' || str[place] == '-' ? scanner.EndOfMarkup(place) : kNowhere;
    if (end == kNowhere) {
      plain += str[place++];
    } else {
      place = end;
    }
  }
  return Trim(Replace(plain, "&nbsp;&nbsp;", "\u3000"));
}
