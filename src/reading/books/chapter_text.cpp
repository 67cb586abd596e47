#include "reading/books/chapter_text.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <vector>

#include "engine/io/too_large.h"
#include "engine/text/utf.h"

namespace {

/// Not read: the document's head, its scripts and styles, the pronunciations written over characters, and an SVG
/// drawing's name and description, which tell of it rather than show.
constexpr std::u16string_view kUnread[] = {u"head", u"script", u"style", u"rt", u"rp", u"title", u"desc"};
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

constexpr size_t kLongestEntity = 10, kLongestDeclaredName = 64;
/// Lower-cased, as it is compared.
constexpr std::u16string_view kDoctype = u"<!doctype";
constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr std::pair<std::u16string_view, std::u16string_view> kEntities[] = {
    {u"amp", u"&"},    {u"lt", u"<"},     {u"gt", u">"},     {u"quot", u"\""},  {u"apos", u"'"},   {u"nbsp", u"\u00A0"},
    {u"ensp", u" "},   {u"emsp", u"　"},  {u"thinsp", u" "}, {u"shy", u""},     {u"ldquo", u"“"},  {u"rdquo", u"”"},
    {u"lsquo", u"‘"},  {u"rsquo", u"’"},  {u"laquo", u"«"},  {u"raquo", u"»"},  {u"mdash", u"—"},  {u"ndash", u"–"},
    {u"hellip", u"…"}, {u"middot", u"·"}, {u"bull", u"•"},   {u"copy", u"©"},   {u"reg", u"®"},    {u"trade", u"™"},
    {u"deg", u"°"},    {u"times", u"×"},  {u"divide", u"÷"}, {u"plusmn", u"±"}, {u"sect", u"§"},   {u"pound", u"£"},
    {u"yen", u"¥"},    {u"euro", u"€"},   {u"eacute", u"é"}, {u"egrave", u"è"}, {u"agrave", u"à"}, {u"ccedil", u"ç"},
    {u"auml", u"ä"},   {u"ouml", u"ö"},   {u"uuml", u"ü"},   {u"iuml", u"ï"},   {u"ntilde", u"ñ"}, {u"szlig", u"ß"}};
/// A no-break space is kept as one, a visible space even between two Chinese characters; two of them indent a
/// paragraph, as a full-width space does.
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

/// Reads a document once, front to back, a piece at a time, writing each line straight into the text. Positions in the
/// document count from its start; only the pieces from the one being read on are held.
class ChapterReader {
 public:
  ChapterReader(const ChapterText::Source& more, std::u16string& text, ChapterText::Bounds& bounds)
      : more(more), text(text), chapterStart(text.size()), lineStart(text.size()), bounds(bounds) {}

  ChapterText::Anchors Read() && {
    for (size_t i = 0; Has(i);) {
      i = isInSubset ? ReadDeclaration(i) : At(i) == u'<' ? ReadMarkup(i) : ReadRun(i);
      Forget(i);
    }
    EndLine();
    return std::move(anchors);
  }

 private:
  /// Whether the document reaches `i`, reading on as far as it needs.
  bool Has(size_t i) {
    while (i >= base + window.size() && !isRead) isRead = !more(window);
    return i < base + window.size();
  }
  /// Where `Has` has been asked.
  char16_t At(size_t i) const { return window[i - base]; }
  /// Only once it has all been read.
  size_t Size() const { return base + window.size(); }
  /// As much as the document holds of the `count` units from `i`.
  std::u16string_view View(size_t i, size_t count) {
    Has(i + count - 1);
    return std::u16string_view(window).substr(std::min(i - base, window.size()), count);
  }
  bool StartsWith(size_t i, std::u16string_view what) { return View(i, what.size()) == what; }

  /// Lets go of what lies before `i`, which is never looked at again.
  void Forget(size_t i) {
    constexpr size_t kKeptUnits = 1 << 16;
    if (i - base < kKeptUnits) return;
    window.erase(0, i - base);
    base = i;
  }

  /// A run of characters that are neither markup, entities nor white space goes in at once.
  size_t ReadRun(size_t i) {
    const auto isPlain = [](char16_t unit) { return unit != u'<' && unit != u'&' && !IsSpace(unit); };
    if (!isPlain(At(i))) return ReadText(i);
    size_t end = i + 1;
    while (end < base + window.size() && isPlain(At(end))) ++end;
    Put(std::u16string_view(window).substr(i - base, end - i));
    return end;
  }

  size_t ReadText(size_t i) {
    const char16_t unit = At(i);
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
    if (StartsWith(i, kDoubleSpace)) {
      Put(u"　");
      return i + kDoubleSpace.size();
    }
    const std::u16string_view entity = View(i, declared.empty() ? kLongestEntity : kLongestDeclaredName + 2);
    const size_t end = entity.find(u';');
    if (end != entity.npos) {
      std::u16string decoded;
      // A reference in the text pays for what it writes.
      entityCredit += end + 1;
      if (Expand(decoded, entity.substr(0, end + 1))) {
        Put(decoded);
        return i + end + 1;
      }
    }
    Put(u'&');
    return i + 1;
  }

  /// Appends what the reference ("&name;") stands for; false if it stands for nothing known. An entity that the
  /// document declares is always expanded: what the declarations and the references in the text hold pays for what
  /// entities write, in the text and in one another's values, and the rest is taken from the book's entity units.
  /// A document that wants more is refused as too large, never shown with its references raw.
  bool Expand(std::u16string& into, std::u16string_view reference) {
    const std::u16string_view name = reference.substr(1, reference.size() - 2);
    if (AppendEntity(into, name)) return true;
    const auto found = declared.find(std::u16string(name));
    if (found == declared.end()) return false;
    const size_t size = found->second.size();
    if (size > entityCredit) {
      if (size - entityCredit > bounds.entityUnits)
        throw TooLarge("its entities write more than " + std::to_string(ChapterText::kEntityUnits) + " characters");
      bounds.entityUnits -= size - entityCredit;
      entityCredit = size;
    }
    entityCredit -= size;
    into += found->second;
    return true;
  }

  /// The DOCTYPE's internal subset begins at the first "[" outside its quoted identifiers.
  size_t ReadDoctype(size_t i) {
    char16_t quote = 0;
    for (size_t j = i + kDoctype.size(); Has(j); ++j) {
      const char16_t unit = At(j);
      if (quote) {
        if (unit == quote) quote = 0;
      } else if (unit == u'"' || unit == u'\'') {
        quote = unit;
      } else if (unit == u'>') {
        return j + 1;
      } else if (unit == u'[') {
        isInSubset = true;
        return j + 1;
      }
    }
    return Size();
  }

  /// One declaration of the internal subset, or what stands between two, or its end, "]" and the DOCTYPE's ">". Only
  /// general entities with a value are kept; the rest is read past.
  size_t ReadDeclaration(size_t i) {
    const char16_t unit = At(i);
    if (unit == u']') {
      isInSubset = false;
      const size_t end = Find(u">", i);
      return end == npos ? Size() : end + 1;
    }
    if (unit != u'<') return i + 1;
    if (StartsWith(i, u"<!--")) {
      const size_t end = Find(u"-->", i);
      return end == npos ? Size() : end + 3;
    }
    const size_t end = EndOfTag(i + 1);
    if (end == npos) return Size();
    entityCredit += end + 1 - i;
    constexpr std::u16string_view kEntity = u"<!ENTITY";
    if (View(i, kEntity.size()) == kEntity) KeepEntity(View(i + kEntity.size(), end - i - kEntity.size()));
    return end + 1;
  }

  /// Of "name 'value'"; a parameter entity ("% name") or an external one is no text.
  void KeepEntity(std::u16string_view declaration) {
    size_t at = 0;
    const auto skipSpace = [&] {
      while (at < declaration.size() && IsSpace(declaration[at])) ++at;
    };
    skipSpace();
    const size_t nameStart = at;
    while (at < declaration.size() && !IsSpace(declaration[at]) && declaration[at] != u'"' && declaration[at] != u'\'')
      ++at;
    const std::u16string name(declaration.substr(nameStart, at - nameStart));
    skipSpace();
    if (name.empty() || name == u"%" || name.size() > kLongestDeclaredName || at >= declaration.size() ||
        (declaration[at] != u'"' && declaration[at] != u'\''))
      return;
    const size_t valueEnd = declaration.find(declaration[at], at + 1);
    if (valueEnd == declaration.npos) return;
    const std::u16string_view literal = declaration.substr(at + 1, valueEnd - at - 1);
    // Its references are expanded now, those to entities declared before it included; the first declaration of a
    // name is the one that holds.
    std::u16string value;
    for (size_t j = 0; j < literal.size();) {
      const size_t end = literal[j] == u'&' ? literal.find(u';', j) : literal.npos;
      if (end != literal.npos && Expand(value, literal.substr(j, end + 1 - j))) {
        j = end + 1;
      } else {
        value += literal[j++];
      }
    }
    declared.try_emplace(name, std::move(value));
  }

  /// Where the markup at `i` ends; a "<" that begins none is text.
  size_t ReadMarkup(size_t i) {
    if (StartsWith(i, u"<!--")) {
      const size_t end = Find(u"-->", i);
      if (end != npos) return end + 3;
      // One that is never closed takes only its own line.
      const size_t lineEnd = Find(u"\n", i);
      return lineEnd != npos ? lineEnd : Size();
    }
    if (StartsWith(i, u"<![CDATA[")) {
      const size_t found = Find(u"]]>", i), end = found != npos ? found : Size();
      for (size_t j = i + 9; j < end; ++j) ReadText(j);
      return found != npos ? end + 3 : end;
    }
    const bool isEnd = StartsWith(i, u"</");
    const size_t nameStart = i + (isEnd ? 2 : 1);
    if (std::ranges::equal(View(i, kDoctype.size()), kDoctype, {}, Lower)) return ReadDoctype(i);
    const bool isDeclaration = StartsWith(i, u"<!") || StartsWith(i, u"<?");
    if (!isDeclaration && (!Has(nameStart) || !IsAsciiLetter(At(nameStart)))) return ReadText(i);
    const size_t tagEnd = EndOfTag(nameStart);
    if (tagEnd == npos) return ReadText(i);
    if (isDeclaration) return tagEnd + 1;

    size_t nameEnd = nameStart;
    while (nameEnd < tagEnd && !IsSpace(At(nameEnd)) && At(nameEnd) != u'/') ++nameEnd;
    std::u16string name;
    for (size_t j = nameStart; j < nameEnd; ++j) name += Lower(At(j));
    // "svg:text" and "html:p" are what they name, and are closed as they are named.
    const std::u16string qualified = name;
    if (const size_t colon = name.rfind(u':'); colon != name.npos) name.erase(0, colon + 1);
    const bool closesItself = At(tagEnd - 1) == u'/';

    if (!isEnd) KeepAnchors(View(nameEnd, tagEnd - nameEnd));
    if (IsOneOf(name, kBlocks)) EndLine();
    if (!isEnd && IsOneOf(name, kCells) && lineStart < text.size()) {
      MakeRoom(1);
      text += kCellGap;
      wantsSpace = false;
    }
    if (name == u"pre") isPreformatted = !isEnd && !closesItself;
    if (!isEnd && !closesItself && IsOneOf(name, kUnread)) {
      // One that is never closed hides nothing.
      if (const size_t close = FindClosing(qualified, tagEnd); close != npos) return close;
    }
    return tagEnd + 1;
  }

  /// The ">" that ends the tag, past quoted values; npos if there is none.
  size_t EndOfTag(size_t from) {
    if (from >= noTagEndFrom) return npos;
    char16_t quote = 0;
    for (size_t j = from; Has(j); ++j) {
      const char16_t unit = At(j);
      if (quote) {
        if (unit == quote) quote = 0;
      } else if (unit == u'"' || unit == u'\'') {
        quote = unit;
      } else if (unit == u'>') {
        return j;
      }
    }
    // An unmatched quote: the first ">" then ends it.
    const size_t plain = Find(u">", from);
    if (plain == npos) noTagEndFrom = from;
    return plain;
  }

  /// Where the end tag of the element named ends, past its ">"; npos if it is never closed.
  size_t FindClosing(std::u16string_view name, size_t from) {
    size_t& unclosedFrom = exhausted[u"</" + std::u16string(name)];
    if (unclosedFrom && from >= unclosedFrom - 1) return npos;
    for (size_t close = Find(u"</", from); close != npos; close = Find(u"</", close + 2)) {
      const size_t after = close + 2 + name.size();
      if (std::ranges::equal(View(close + 2, name.size()), name, {}, Lower) &&
          (!Has(after) || !IsAsciiLetter(At(after)))) {
        const size_t end = Find(u">", close);
        return end == npos ? Size() : end + 1;
      }
    }
    unclosedFrom = from + 1;
    return npos;
  }

  /// Remembers which searches came to nothing, so that none is made twice over the same stretch.
  size_t Find(std::u16string_view what, size_t from) {
    size_t& exhaustedFrom = exhausted[std::u16string(what)];
    if (exhaustedFrom && from >= exhaustedFrom - 1) return npos;
    for (size_t searched = from;;) {
      const size_t found = std::u16string_view(window).find(what, searched - base);
      if (found != npos) return base + found;
      if (isRead) break;
      // What is sought may begin in what has been read and end in what comes next.
      searched = std::max(from, Size() - std::min(Size(), what.size() - 1));
      isRead = !more(window);
    }
    exhaustedFrom = from + 1;
    return npos;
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
        if (!id.empty() && anchors.try_emplace(id, Written()).second) pending.push_back(id);
      }
    }
  }

  /// Throws unless the text may grow by so many units.
  void MakeRoom(size_t units) const {
    if (units > bounds.mostUnits - std::min(bounds.mostUnits, text.size()))
      throw TooLarge("its text is longer than " + std::to_string(bounds.mostUnits >> 20) + " million characters");
  }

  /// What the chapter has written so far.
  int Written() const { return static_cast<int>(text.size() - chapterStart); }

  void Put(char16_t unit) { Put(std::u16string_view(&unit, 1)); }
  void Put(std::u16string_view units) {
    if (units.empty()) return;
    MakeRoom(units.size() + 1);
    if (wantsSpace && lineStart < text.size() && text.back() != u' ') text += u' ';
    wantsSpace = false;
    text += units;
  }

  /// Ends the line, unless it is blank, which is left out.
  void EndLine() {
    wantsSpace = false;
    while (text.size() > lineStart && (text.back() == u' ' || text.back() == kCellGap)) text.pop_back();
    if (text.size() > lineStart) {
      MakeRoom(1);
      text += u'\n';
    }
    lineStart = text.size();
    // An anchor in a blank line stands for the line that comes next.
    for (const std::string& id : pending) {
      int& offset = anchors[id];
      offset = std::min(offset, Written());
    }
    pending.clear();
  }

  static constexpr size_t npos = std::u16string_view::npos;

  const ChapterText::Source& more;
  /// The document from `base` on, as far as it has been read.
  std::u16string window;
  size_t base = 0;
  bool isRead = false;

  std::u16string& text;
  const size_t chapterStart;
  size_t lineStart;
  ChapterText::Anchors anchors;
  bool wantsSpace = false, isPreformatted = false;
  /// The anchors found on the line that is being made.
  std::vector<std::string> pending;
  std::unordered_map<std::u16string, size_t> exhausted;
  size_t noTagEndFrom = npos;
  /// The entities that the document's DTD declares, while its internal subset is read and after, and what the
  /// document has paid for what they may write.
  bool isInSubset = false;
  std::unordered_map<std::u16string, std::u16string> declared;
  size_t entityCredit = 0;
  ChapterText::Bounds& bounds;
};

}  // namespace

ChapterText::Anchors ChapterText::Append(const Source& source, std::u16string& text, Bounds& bounds) {
  return ChapterReader(source, text, bounds).Read();
}

ChapterText ChapterText::Of(std::u16string_view html) {
  ChapterText chapter;
  Bounds bounds;
  chapter.anchors = Append(
      [html, isGiven = false](std::u16string& window) mutable {
        if (std::exchange(isGiven, true)) return false;
        window += html;
        return true;
      },
      chapter.text, bounds);
  return chapter;
}
