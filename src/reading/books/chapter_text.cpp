#include "reading/books/chapter_text.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <vector>

#include "engine/text/utf.h"

namespace {

/// Not read: the document's head, its scripts and styles, and the pronunciations written over characters.
constexpr std::u16string_view kUnread[] = {u"head", u"script", u"style", u"rt", u"rp"};
/// Each begins and ends a line. An SVG page's `text` is a line of its own; `object` holds what stands in for it.
constexpr std::u16string_view kBlocks[] = {
    u"p",        u"div",    u"br",      u"h1",     u"h2",     u"h3",         u"h4",      u"h5",      u"h6",
    u"li",       u"ul",     u"ol",      u"dl",     u"dt",     u"dd",         u"tr",      u"table",   u"thead",
    u"tbody",    u"tfoot",  u"caption", u"hr",     u"pre",    u"blockquote", u"section", u"article", u"aside",
    u"nav",      u"header", u"footer",  u"main",   u"figure", u"figcaption", u"address", u"details", u"summary",
    u"fieldset", u"legend", u"center",  u"hgroup", u"object", u"text",       u"body",    u"html"};
/// The cells of a row stand apart on its line.
constexpr std::u16string_view kCells[] = {u"td", u"th"};
constexpr char16_t kCellGap = u'\t';

constexpr size_t kLongestEntity = 10;
constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr std::pair<std::u16string_view, std::u16string_view> kEntities[] = {
    {u"amp", u"&"},    {u"lt", u"<"},     {u"gt", u">"},     {u"quot", u"\""},  {u"apos", u"'"},   {u"nbsp", u" "},
    {u"ensp", u" "},   {u"emsp", u"　"},  {u"thinsp", u" "}, {u"shy", u""},     {u"ldquo", u"“"},  {u"rdquo", u"”"},
    {u"lsquo", u"‘"},  {u"rsquo", u"’"},  {u"laquo", u"«"},  {u"raquo", u"»"},  {u"mdash", u"—"},  {u"ndash", u"–"},
    {u"hellip", u"…"}, {u"middot", u"·"}, {u"bull", u"•"},   {u"copy", u"©"},   {u"reg", u"®"},    {u"trade", u"™"},
    {u"deg", u"°"},    {u"times", u"×"},  {u"divide", u"÷"}, {u"plusmn", u"±"}, {u"sect", u"§"},   {u"pound", u"£"},
    {u"yen", u"¥"},    {u"euro", u"€"},   {u"eacute", u"é"}, {u"egrave", u"è"}, {u"agrave", u"à"}, {u"ccedil", u"ç"},
    {u"auml", u"ä"},   {u"ouml", u"ö"},   {u"uuml", u"ü"},   {u"iuml", u"ï"},   {u"ntilde", u"ñ"}, {u"szlig", u"ß"}};
/// Two of them indent a paragraph, as a full-width space does.
constexpr std::u16string_view kDoubleSpace = u"&nbsp;&nbsp;";

bool IsSpace(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n'; }
bool IsAsciiLetter(char16_t unit) { return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z'); }
char16_t Lower(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? unit - u'A' + u'a' : unit; }

bool IsOneOf(std::u16string_view name, std::span<const std::u16string_view> names) {
  return std::ranges::find(names, name) != names.end();
}

void AppendCodePoint(std::u16string& text, char32_t code) {
  if (code < 0x10000) {
    text += static_cast<char16_t>(code);
  } else {
    code -= 0x10000;
    text += static_cast<char16_t>(0xD800 + (code >> 10));
    text += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  }
}

/// By what stands between "&" and ";"; false if it is no entity.
bool AppendEntity(std::u16string& text, std::u16string_view name) {
  for (const auto& [known, replacement] : kEntities) {
    if (name == known) {
      text += replacement;
      return true;
    }
  }
  if (!name.starts_with(u'#')) return false;
  const bool isHex = name.starts_with(u"#x") || name.starts_with(u"#X");
  name.remove_prefix(isHex ? 2 : 1);
  std::string digits;
  for (const char16_t unit : name) {
    if (unit > 0x7F) return false;
    digits += static_cast<char>(unit);
  }
  uint32_t code = 0;
  const char* end = digits.data() + digits.size();
  if (std::from_chars(digits.data(), end, code, isHex ? 16 : 10).ptr != end || code == 0 || code > kLastCodePoint ||
      (code >= 0xD800 && code <= 0xDFFF))
    return false;
  AppendCodePoint(text, code);
  return true;
}

/// Reads a document once, front to back, writing each line straight into the text.
class ChapterReader {
 public:
  // A text is never longer than its document. The room is only taken as it is written, so none is handed back.
  explicit ChapterReader(std::u16string_view html) : html(html) { chapter.text.reserve(html.size()); }

  ChapterText Read() && {
    for (size_t i = 0; i < html.size();) i = html[i] == u'<' ? ReadMarkup(i) : ReadText(i);
    EndLine();
    return std::move(chapter);
  }

 private:
  size_t ReadText(size_t i) {
    const char16_t unit = html[i];
    if (unit == u'&') return ReadEntity(i);
    if (unit == u'\n' && isPreformatted) {
      EndLine();
    } else if (IsSpace(unit)) {
      wantsSpace = true;
    } else {
      Put(unit);
    }
    return i + 1;
  }

  size_t ReadEntity(size_t i) {
    if (html.substr(i).starts_with(kDoubleSpace)) {
      Put(u"　");
      return i + kDoubleSpace.size();
    }
    const size_t end = html.substr(i, kLongestEntity).find(u';');
    if (end != html.npos) {
      std::u16string decoded;
      if (AppendEntity(decoded, html.substr(i + 1, end - 1))) {
        Put(decoded);
        return i + end + 1;
      }
    }
    Put(u'&');
    return i + 1;
  }

  /// Where the markup at `i` ends; a "<" that begins none is text.
  size_t ReadMarkup(size_t i) {
    const std::u16string_view rest = html.substr(i);
    if (rest.starts_with(u"<!--")) {
      const size_t end = Find(u"-->", i);
      // One that is never closed takes only its own line.
      return end != html.npos ? end + 3 : std::min(html.find(u'\n', i), html.size());
    }
    if (rest.starts_with(u"<![CDATA[")) {
      const size_t end = std::min(Find(u"]]>", i), html.size());
      for (size_t j = i + 9; j < end; ++j) ReadText(j);
      return std::min(end + 3, html.size());
    }
    const bool isEnd = rest.starts_with(u"</");
    const size_t nameStart = i + (isEnd ? 2 : 1);
    const bool isDeclaration = rest.starts_with(u"<!") || rest.starts_with(u"<?");
    if (!isDeclaration && (nameStart >= html.size() || !IsAsciiLetter(html[nameStart]))) return ReadText(i);
    const size_t tagEnd = EndOfTag(nameStart);
    if (tagEnd == html.npos) return ReadText(i);
    if (isDeclaration) return tagEnd + 1;

    size_t nameEnd = nameStart;
    while (nameEnd < tagEnd && !IsSpace(html[nameEnd]) && html[nameEnd] != u'/') ++nameEnd;
    std::u16string name;
    for (size_t j = nameStart; j < nameEnd; ++j) name += Lower(html[j]);
    // "svg:text" and "html:p" are what they name.
    if (const size_t colon = name.rfind(u':'); colon != name.npos) name.erase(0, colon + 1);
    const bool closesItself = html[tagEnd - 1] == u'/';

    if (!isEnd) KeepAnchors(html.substr(nameEnd, tagEnd - nameEnd));
    if (IsOneOf(name, kBlocks)) EndLine();
    if (!isEnd && IsOneOf(name, kCells) && lineStart < chapter.text.size()) {
      chapter.text += kCellGap;
      wantsSpace = false;
    }
    if (name == u"pre") isPreformatted = !isEnd && !closesItself;
    if (!isEnd && !closesItself && IsOneOf(name, kUnread)) {
      // One that is never closed hides nothing.
      if (const size_t close = FindClosing(name, tagEnd); close != html.npos) return close;
    }
    return tagEnd + 1;
  }

  /// The ">" that ends the tag, past quoted values; npos if there is none.
  size_t EndOfTag(size_t from) {
    if (from >= noTagEndFrom) return html.npos;
    char16_t quote = 0;
    for (size_t j = from; j < html.size(); ++j) {
      const char16_t unit = html[j];
      if (quote) {
        if (unit == quote) quote = 0;
      } else if (unit == u'"' || unit == u'\'') {
        quote = unit;
      } else if (unit == u'>') {
        return j;
      }
    }
    // An unmatched quote: the first ">" then ends it.
    const size_t plain = html.find(u'>', from);
    if (plain == html.npos) noTagEndFrom = from;
    return plain;
  }

  /// Where the end tag of the element named ends, past its ">"; npos if it is never closed.
  size_t FindClosing(std::u16string_view name, size_t from) {
    size_t& unclosedFrom = exhausted[u"</" + std::u16string(name)];
    if (unclosedFrom && from >= unclosedFrom - 1) return html.npos;
    for (size_t close = Find(u"</", from); close != html.npos; close = Find(u"</", close + 2)) {
      const std::u16string_view candidate = html.substr(close + 2, name.size());
      if (candidate.size() == name.size() && std::ranges::equal(candidate, name, {}, Lower) &&
          (close + 2 + name.size() >= html.size() || !IsAsciiLetter(html[close + 2 + name.size()]))) {
        const size_t end = html.find(u'>', close);
        return end == html.npos ? html.size() : end + 1;
      }
    }
    unclosedFrom = from + 1;
    return html.npos;
  }

  /// Remembers which searches came to nothing, so that none is made twice over the same stretch.
  size_t Find(std::u16string_view what, size_t from) {
    size_t& exhaustedFrom = exhausted[std::u16string(what)];
    if (exhaustedFrom && from >= exhaustedFrom - 1) return html.npos;
    const size_t found = html.find(what, from);
    if (found == html.npos) exhaustedFrom = from + 1;
    return found;
  }

  void KeepAnchors(std::u16string_view attributes) {
    for (size_t i = 0; i < attributes.size();) {
      while (i < attributes.size() && (IsSpace(attributes[i]) || attributes[i] == u'/')) ++i;
      const size_t nameStart = i;
      while (i < attributes.size() && attributes[i] != u'=' && !IsSpace(attributes[i]) && attributes[i] != u'/') ++i;
      std::u16string name;
      for (size_t j = nameStart; j < i; ++j) name += Lower(attributes[j]);
      while (i < attributes.size() && IsSpace(attributes[i])) ++i;
      if (i >= attributes.size() || attributes[i] != u'=') continue;
      ++i;
      while (i < attributes.size() && IsSpace(attributes[i])) ++i;
      size_t valueStart = i, valueEnd;
      if (i < attributes.size() && (attributes[i] == u'"' || attributes[i] == u'\'')) {
        valueStart = i + 1;
        valueEnd = std::min(attributes.find(attributes[i], valueStart), attributes.size());
        i = valueEnd + 1;
      } else {
        while (i < attributes.size() && !IsSpace(attributes[i])) ++i;
        valueEnd = i;
      }
      if (name == u"id" || name == u"name" || name == u"xml:id") {
        const std::string id = Utf::ToUtf8(attributes.substr(valueStart, valueEnd - valueStart));
        if (!id.empty() && chapter.anchors.try_emplace(id, static_cast<int>(chapter.text.size())).second)
          pending.push_back(id);
      }
    }
  }

  void Put(char16_t unit) { Put(std::u16string_view(&unit, 1)); }
  void Put(std::u16string_view units) {
    if (units.empty()) return;
    if (wantsSpace && lineStart < chapter.text.size() && chapter.text.back() != u' ') chapter.text += u' ';
    wantsSpace = false;
    chapter.text += units;
  }

  /// Ends the line, unless it is blank, which is left out.
  void EndLine() {
    std::u16string& text = chapter.text;
    wantsSpace = false;
    while (text.size() > lineStart && (text.back() == u' ' || text.back() == kCellGap)) text.pop_back();
    if (text.size() > lineStart) text += u'\n';
    lineStart = text.size();
    // An anchor in a blank line stands for the line that comes next.
    for (const std::string& id : pending) {
      int& offset = chapter.anchors[id];
      offset = std::min(offset, static_cast<int>(text.size()));
    }
    pending.clear();
  }

  std::u16string_view html;
  ChapterText chapter;
  size_t lineStart = 0;
  bool wantsSpace = false, isPreformatted = false;
  /// The anchors found on the line that is being made.
  std::vector<std::string> pending;
  std::unordered_map<std::u16string, size_t> exhausted;
  size_t noTagEndFrom = std::u16string_view::npos;
};

}  // namespace

ChapterText ChapterText::Of(std::u16string_view html) { return ChapterReader(html).Read(); }
