#include "reading/books/chapter_text.h"

#include <algorithm>
#include <charconv>

#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "util/string_utils.h"

namespace {

/// Stands for a line's end while the source's own line ends are mere white space. XML does not allow it in a text.
constexpr char kBreak = '\x1E';
/// The document's head, and the pronunciations written over characters. An SVG page's `text` is a line of its own.
constexpr std::string_view kUnread[] = {"head", "rt", "rp"};
constexpr std::string_view kBlocks[] = {"p",   "div",        "br",      "h1",      "h2",         "h3",  "h4",
                                        "h5",  "h6",         "li",      "dt",      "dd",         "tr",  "hr",
                                        "pre", "blockquote", "section", "article", "figcaption", "text"};
constexpr std::string_view kSpace = " \t\r\n";

constexpr size_t kLongestEntity = 10;
constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
    {"amp", "&"},    {"lt", "<"},     {"gt", ">"},    {"quot", "\""}, {"apos", "'"},   {"nbsp", " "},   {"ensp", " "},
    {"emsp", "　"},  {"thinsp", " "}, {"shy", ""},    {"ldquo", "“"}, {"rdquo", "”"},  {"lsquo", "‘"},  {"rsquo", "’"},
    {"laquo", "«"},  {"raquo", "»"},  {"mdash", "—"}, {"ndash", "–"}, {"hellip", "…"}, {"middot", "·"}, {"bull", "•"},
    {"copy", "©"},   {"reg", "®"},    {"trade", "™"}, {"deg", "°"},   {"times", "×"},  {"divide", "÷"}, {"plusmn", "±"},
    {"sect", "§"},   {"pound", "£"},  {"yen", "¥"},   {"euro", "€"},  {"eacute", "é"}, {"egrave", "è"}, {"agrave", "à"},
    {"ccedil", "ç"}, {"auml", "ä"},   {"ouml", "ö"},  {"uuml", "ü"},  {"iuml", "ï"},   {"ntilde", "ñ"}, {"szlig", "ß"}};

/// Puts a break before each tag that begins or ends a block, and leaves out what is not read.
std::string MarkBreaks(std::string_view html) {
  constexpr size_t kLongestName = 12;
  std::string marked;
  bool isPreformatted = false;
  size_t unreadFrom = marked.npos;
  for (size_t i = 0; i < html.size(); ++i) {
    if (html[i] == '<') {
      const bool isEnd = html.substr(i).starts_with("</");
      const std::string_view tag = html.substr(i + (isEnd ? 2 : 1), kLongestName);
      const std::string name = ToLower(tag.substr(0, tag.find_first_of(" \t\r\n/>")));
      if (std::ranges::count(kBlocks, name)) marked += kBreak;
      if (name == "pre") isPreformatted = !isEnd;
      if (std::ranges::count(kUnread, name)) {
        if (isEnd && unreadFrom != marked.npos) marked.resize(unreadFrom);
        unreadFrom = isEnd ? marked.npos : marked.size();
      }
    }
    marked += isPreformatted && html[i] == '\n' ? kBreak : html[i];
  }
  return marked;
}

/// By what stands between "&" and ";".
std::optional<std::string> EntityText(std::string_view name) {
  for (const auto& [known, text] : kEntities) {
    if (name == known) return std::string(text);
  }
  if (!name.starts_with('#')) return {};
  const bool isHex = name.starts_with("#x") || name.starts_with("#X");
  name.remove_prefix(isHex ? 2 : 1);
  uint32_t code = 0;
  const char* end = name.data() + name.size();
  if (std::from_chars(name.data(), end, code, isHex ? 16 : 10).ptr != end || code == 0 || code > kLastCodePoint)
    return {};
  return Utf::ToUtf8(static_cast<char32_t>(code));
}

/// Decodes entities, and makes one space of each run of white space within the line.
std::string DecodeLine(std::string_view source) {
  std::string line;
  for (size_t i = 0; i < source.size(); ++i) {
    const size_t end = source[i] == '&' ? source.substr(i, kLongestEntity).find(';') : source.npos;
    if (const auto entity = end == source.npos ? std::nullopt : EntityText(source.substr(i + 1, end - 1))) {
      line += *entity;
      i += end;
    } else if (kSpace.find(source[i]) == kSpace.npos) {
      line += source[i];
    } else if (!line.empty() && line.back() != ' ') {
      line += ' ';
    }
  }
  if (line.ends_with(' ')) line.pop_back();
  return line;
}

}  // namespace

std::string ChapterText(std::string_view html) {
  std::string text;
  for (const std::string& source : Split(StringUtils::noHtml(MarkBreaks(html)), {&kBreak, 1})) {
    const std::string line = DecodeLine(source);
    if (!Trim(line).empty()) text += line + '\n';
  }
  return text;
}
