#pragma once

// Books shaped as real ones are, made small: the markup that textbooks, exports, workbooks and dictionaries are made
// of, in the proportions that make them pack as the real ones do, with the text and the contents that each must give.
// Beside the bombs, they are what every bound of a book's reading must admit.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "tests/corpus/book_bombs.h"

namespace realbooks {

struct Book {
  std::string name, bytes;
  /// The text that it reads to, and its contents: each entry's title and where it lands.
  std::u16string text;
  std::vector<std::pair<std::string, int>> contents;
  /// What it unpacks to, its chapters and contents.
  size_t unpackedBytes = 0;
  /// For a book too long to keep its text beside its reading: the text's length and its hash, in place of the text.
  size_t units = 0;
  uint64_t hash = 0;
};

/// The FNV-1a hash of a text's units, which a text read can be told by.
inline uint64_t HashOf(std::u16string_view text, uint64_t hash = 14695981039346656037u) {
  for (const char16_t unit : text) hash = (hash ^ unit) * 1099511628211u;
  return hash;
}

/// A line of `count` characters of ordinary prose, different for every `seed`: a chapter of them packs as Chinese does,
/// to about half.
inline std::string Prose(uint32_t seed, int count) {
  constexpr std::u16string_view kCommon =
      u"的一是不了人我在有他这中大来上国个到说们为子和你地出道也时年得就那要下以生会自着去之过家学对可她里后小么心"
      u"多天而能好都然没日于起还发成事只作当想看文无开手十用主行方又如前所本见经头面公同三已老从动两长知民样现分将外但"
      u"身些与高意进把法此实回二理美点月明其种声全工己话儿者向情部正名定女问力机给等几很业最间新什打便位因重被走电四第";
  std::u16string line;
  uint32_t state = seed * 2654435761u + 1;
  for (int i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    line += kCommon[(state >> 8) % kCommon.size()];
    if (i % 23 == 22) line += u'，';
  }
  line += u'。';
  return Utf::ToUtf8(line);
}

/// Makes a book a chapter at a time, keeping the text that each makes and where its headings land.
class Maker {
 public:
  /// A book whose text is not kept, only its length and hash, and whose chapters are packed as they come.
  explicit Maker(std::string name, bool isLong = false) : isLong(isLong) { book.name = std::move(name); }

  /// A chapter of these lines, each with the markup that it is written in and the text that it makes. A line whose
  /// anchor is given is a section of the contents.
  struct Line {
    std::string html, text, anchor = "";
  };
  void Chapter(const std::string& title, const std::vector<Line>& lines, bool isInContents = true) {
    const std::string file = Format("c{0}.xhtml", chapters.size() + 1);
    if (units > 0) Add(u"\n");
    if (isInContents) {
      book.contents.emplace_back(title, int(units));
      nav += "<li><a href='" + file + "'>" + title + "</a>";
    }
    std::string html =
        "<?xml version='1.0' encoding='utf-8'?><html xmlns='http://www.w3.org/1999/xhtml'><head><title>" + title +
        "</title><link rel='stylesheet' href='style.css'/></head><body><h1>" + title + "</h1>";
    Add(Utf::ToUtf16(title + "\n"));
    std::string sections;
    for (const Line& line : lines) {
      if (!line.anchor.empty()) {
        book.contents.emplace_back(line.text, int(units));
        sections += "<li><a href='" + file + "#" + line.anchor + "'>" + line.text + "</a></li>";
      }
      html += line.html;
      if (!line.text.empty()) Add(Utf::ToUtf16(line.text + "\n"));
    }
    if (isInContents) nav += (sections.empty() ? "" : "<ol>" + sections + "</ol>") + "</li>";
    html += "</body></html>";
    unpacked += html.size();
    if (isLong) {
      chapters.push_back({.name = file, .packed = bombs::Deflated(html)});
    } else {
      chapters.push_back({file, std::move(html)});
    }
  }

  Book Finish() {
    std::string manifest = "<item id='nav' href='nav.xhtml' media-type='application/xhtml+xml' properties='nav'/>",
                spine;
    for (size_t i = 0; i < chapters.size(); ++i) {
      manifest += Format("<item id='c{0}' href='{1}' media-type='application/xhtml+xml'/>", i + 1, chapters[i].name);
      spine += Format("<itemref idref='c{0}'/>", i + 1);
    }
    std::vector<bombs::RawEntry> entries = {
        {"mimetype", "application/epub+zip", false},
        {"META-INF/container.xml",
         "<?xml version='1.0'?><container version='1.0' xmlns='urn:oasis:names:tc:opendocument:xmlns:container'>"
         "<rootfiles><rootfile full-path='content.opf' media-type='application/oebps-package+xml'/></rootfiles>"
         "</container>"},
        {"content.opf",
         "<?xml version='1.0' encoding='utf-8'?><package xmlns='http://www.idpf.org/2007/opf' "
         "version='3.0'><metadata xmlns:dc='http://purl.org/dc/elements/1.1/'><dc:title>" +
             book.name + "</dc:title><dc:creator>编者</dc:creator></metadata><manifest>" + manifest +
             "</manifest><spine>" + spine + "</spine></package>"},
        {"nav.xhtml",
         "<?xml version='1.0' encoding='utf-8'?><html xmlns='http://www.w3.org/1999/xhtml' "
         "xmlns:epub='http://www.idpf.org/2007/ops'><head><title>目录</title></head><body>"
         "<nav epub:type='toc'><ol>" +
             nav + "</ol></nav></body></html>"}};
    for (const bombs::RawEntry& entry : entries) book.unpackedBytes += entry.bytes.size();
    book.unpackedBytes += unpacked;
    for (bombs::RawEntry& chapter : chapters) entries.push_back(std::move(chapter));
    book.units = units;
    book.bytes = bombs::RawZip(entries);
    return std::move(book);
  }

 private:
  void Add(std::u16string_view text) {
    if (!isLong) book.text += text;
    book.hash = HashOf(text, book.hash);
    units += text.size();
  }

  Book book{.hash = HashOf(u"")};
  bool isLong = false;
  size_t units = 0, unpacked = 0;
  std::string nav;
  std::vector<bombs::RawEntry> chapters;
};

/// A formula of MathML, as a textbook's exporter writes it, and what it reads as.
inline Maker::Line Formula(int n) {
  const std::string a = std::to_string(n % 9 + 1), b = std::to_string(n % 7 + 2);
  const std::string mi = "<mi mathvariant='italic'>", mo = "<mo stretchy='false' form='infix'>";
  const std::string math =
      "<math xmlns='http://www.w3.org/1998/Math/MathML' display='block' alttext='x'><semantics><mrow>" + mi + "x</mi>" +
      mo + "=</mo><mfrac><mrow><mo form='prefix'>−</mo>" + mi + "b</mi><mo>±</mo><msqrt><msup>" + mi + "b</mi><mn>" +
      a + "</mn></msup><mo>−</mo><mn>" + b + "</mn>" + mi + "a</mi>" + mi + "c</mi></msqrt></mrow><mrow>" +
      "<mn>2</mn>" + mi + "a</mi></mrow></mfrac></mrow><annotation encoding='application/x-tex'>x=\\frac{-b}{2a}" +
      "</annotation></semantics></math>";
  return {"<p class='formula'>" + math + "</p>", "x=−b±b" + a + "−" + b + "ac2ax=\\frac{-b}{2a}"};
}

inline std::vector<Book> All() {
  std::vector<Book> all;
  {
    // A mathematics textbook: a little prose and many formulas, so that it packs about 27 times over.
    Maker maker("数学（必修）");
    for (int chapter = 1; chapter <= 40; ++chapter) {
      std::vector<Maker::Line> lines;
      for (int section = 1; section <= 4; ++section) {
        const std::string title = Format("{0}.{1} 例题", chapter, section);
        lines.push_back({Format("<h2 id='s{0}'>{1}</h2>", section, title), title, Format("s{0}", section)});
        for (int i = 0; i < 160; ++i) {
          if (i % 8 == 0) {
            const std::string prose = Prose(chapter * 1000 + section * 100 + i, 40);
            lines.push_back({"<p>" + prose + "</p>", prose});
          }
          lines.push_back(Formula(chapter + section + i));
        }
      }
      maker.Chapter(Format("第{0}章 方程", chapter), lines);
    }
    all.push_back(maker.Finish());
  }
  {
    // A physics textbook whose figures are drawn in SVG, their paths long and their labels few.
    Maker maker("物理（选修）");
    for (int chapter = 1; chapter <= 12; ++chapter) {
      std::vector<Maker::Line> lines;
      for (int figure = 0; figure < 30; ++figure) {
        std::string path = "M0 0";
        for (int i = 0; i < 600; ++i) path += Format(" L{0}.{1} {2}.{3}", (i * 7) % 400, i % 10, (i * 13) % 300, i % 7);
        const std::string label = Format("图{0}-{1} 受力分析", chapter, figure + 1);
        lines.push_back(
            {"<div class='figure'><svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 400 300'><desc>受力"
             "</desc><path d='" +
                 path + "' stroke='black' fill='none'/><text x='10' y='20'>" + label + "</text></svg></div>",
             label});
        const std::string prose = Prose(chapter * 100 + figure, 60);
        lines.push_back({"<p>" + prose + "</p>", prose});
      }
      maker.Chapter(Format("第{0}章 力", chapter), lines);
    }
    all.push_back(maker.Finish());
  }
  {
    // A statistical yearbook: tables, a cell parted from the next by a tab.
    Maker maker("统计年鉴");
    for (int chapter = 1; chapter <= 10; ++chapter) {
      std::vector<Maker::Line> lines;
      lines.push_back(
          {"<table class='t'><thead><tr><th>地区</th><th>人口</th><th>面积</th></tr></thead>", "地区\t人口\t面积"});
      for (int row = 0; row < 2000; ++row) {
        const std::string region = Prose(chapter * 10000 + row, 3);
        const std::string people = std::to_string(row * 37 % 9973), area = std::to_string(row * 11 % 997);
        lines.push_back({"<tr class='r'><td class='c1'><p>" + region + "</p></td><td class='c2'>" + people +
                             "</td><td class='c3'>" + area + "</td></tr>",
                         ""});
        // A cell's paragraph ends the row's line.
        lines.back().text = region + "\n" + people + "\t" + area;
      }
      lines.push_back({"</table>", ""});
      maker.Chapter(Format("表{0} 人口", chapter), lines);
    }
    all.push_back(maker.Finish());
  }
  {
    // A novel exported with a span around every few characters, 22 times its packing.
    Maker maker("长河");
    for (int chapter = 1; chapter <= 60; ++chapter) {
      std::vector<Maker::Line> lines;
      for (int paragraph = 0; paragraph < 200; ++paragraph) {
        const std::u16string prose = Utf::ToUtf16(Prose(chapter * 1000 + paragraph % 40, 60));
        std::string html = "<p class='p1'>";
        for (size_t at = 0; at < prose.size(); at += 3)
          html += Format("<span class='s{0}' style='font-size:1em;font-family:SimSun'>{1}</span>", at % 5,
                         Utf::ToUtf8(prose.substr(at, 3)));
        lines.push_back({html + "</p>", Utf::ToUtf8(prose)});
      }
      maker.Chapter(Format("第{0}章", chapter), lines);
    }
    all.push_back(maker.Finish());
  }
  {
    // A dictation workbook: 120 lessons of 2,500 blanks, each with its pinyin, about 29 times its packing.
    Maker maker("听写本");
    for (int chapter = 1; chapter <= 120; ++chapter) {
      std::vector<Maker::Line> lines;
      for (int blank = 1; blank <= 2500; ++blank) {
        const std::string word = Prose(blank % 50, 1).substr(0, 3);
        lines.push_back({Format("<p class='item'><span class='no'>{0}.</span><span class='blank'>（　　）</span><span "
                                "class='py'>{1}</span></p>",
                                blank, word),
                         Format("{0}.（　　）{1}", blank, word)});
      }
      maker.Chapter(Format("第{0}课", chapter), lines);
    }
    all.push_back(maker.Finish());
  }
  {
    // A dictionary: an entry to a line, headword, part of speech and sense in their own elements.
    Maker maker("小词典");
    for (int chapter = 1; chapter <= 26; ++chapter) {
      std::vector<Maker::Line> lines;
      for (int entry = 0; entry < 3000; ++entry) {
        const std::string word = Prose(chapter * 5000 + entry, 2), sense = Prose(entry, 12);
        lines.push_back({"<div class='entry'><b class='hw'>" + word +
                             "</b> <i class='pos'>名</i> <span class='sense'>" + sense + "</span></div>",
                         word + " 名 " + sense});
      }
      maker.Chapter(Format("{0}部", char('A' + chapter - 1)), lines);
    }
    all.push_back(maker.Finish());
  }
  {
    // One chapter of 20 MB of text.
    Maker maker("一章之书");
    std::vector<Maker::Line> lines;
    for (int paragraph = 0; paragraph < 22'000; ++paragraph) {
      const std::string prose = Prose(paragraph, 300);
      lines.push_back({"<p>" + prose + "</p>", prose});
    }
    maker.Chapter("全文", lines);
    all.push_back(maker.Finish());
  }
  {
    // One text of 8,000 characters written out 400 times in one chapter, after five ordinary ones: it packs a
    // hundred times over.
    Maker maker("抄本");
    for (int chapter = 1; chapter <= 5; ++chapter)
      maker.Chapter(Format("第{0}章", chapter), {{"<p>" + Prose(chapter, 500) + "</p>", Prose(chapter, 500)}});
    std::vector<Maker::Line> lines;
    for (int time = 0; time < 400; ++time) {
      const std::string prose = Prose(7, 8'000);
      lines.push_back({"<p>" + prose + "</p>", prose});
    }
    maker.Chapter("抄写", lines);
    all.push_back(maker.Finish());
  }
  {
    // Contents of 102 chapters and 4,000 sections, beside chapters that pack as well as a book's can.
    Maker maker("章节繁多");
    for (int chapter = 1; chapter <= 102; ++chapter) {
      std::vector<Maker::Line> lines;
      for (int section = 1; section <= (chapter <= 40 ? 40 : 39); ++section) {
        const std::string title = Format("{0}.{1} 节", chapter, section);
        lines.push_back({Format("<h2 id='s{0}'>{1}</h2>", section, title), title, Format("s{0}", section)});
        for (int i = 0; i < 3; ++i) lines.push_back(Formula(section + i));
      }
      maker.Chapter(Format("第{0}章", chapter), lines);
    }
    all.push_back(maker.Finish());
  }
  return all;
}

/// A book of 200 MB unpacked: a dictionary's chapters, whose text is 67 million characters.
inline Book Longest() {
  Maker maker("大词典", true);
  for (int chapter = 1; chapter <= 100; ++chapter) {
    std::vector<Maker::Line> lines;
    for (int entry = 0; entry < 6000; ++entry) {
      const std::string word = Prose(entry % 500, 2), sense = Prose(entry % 40, 90);
      lines.push_back(
          {"<div class='entry'><b class='hw'>" + word + "</b> <span class='sense'>" + sense + "</span></div>",
           word + " " + sense});
    }
    maker.Chapter(Format("第{0}卷", chapter), lines);
  }
  return maker.Finish();
}

}  // namespace realbooks
