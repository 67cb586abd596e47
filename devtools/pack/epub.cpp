/*
 * Turns a book's plain text into the member files of an EPUB, as ready assets for a zip. The text
 * is escaped once and cut into chapters at its heading lines. One pass over the chapters then
 * makes a document of each, and gathers the manifest, spine and contents entries that point to it
 * by the same id. The package file comes last, since it needs those finished lists.
 */
#include "devtools/pack/epub.h"

#include <fmt/format.h>

#include <sstream>

namespace pack {
namespace {

constexpr const char* kContainer = R"(<?xml version="1.0" encoding="UTF-8"?>
<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">
<rootfiles><rootfile full-path="book/package.opf" media-type="application/oebps-package+xml"/></rootfiles>
</container>
)";

// The holes take, in order, file, title, author, manifest and spine. The fixed modification time
// keeps the bytes, and so the fingerprint, equal from run to run.
constexpr const char* kPackage = R"(<?xml version="1.0" encoding="UTF-8"?>
<package version="3.0" unique-identifier="id" xmlns="http://www.idpf.org/2007/opf">
<metadata xmlns:dc="http://purl.org/dc/elements/1.1/">
<dc:identifier id="id">velorin:{}</dc:identifier><dc:title>{}</dc:title><dc:creator>{}</dc:creator>
<dc:language>zh</dc:language><meta property="dcterms:modified">1980-01-01T00:00:00Z</meta>
</metadata>
<manifest><item id="contents" href="contents.xhtml" media-type="application/xhtml+xml" properties="nav"/>
{}</manifest>
<spine>{}</spine>
</package>
)";

constexpr const char* kDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops"><head><title/></head><body>
{}</body></html>
)";

struct Chapter {
  std::string heading, markup;
};

std::string Escaped(const std::string& text) {
  std::string escaped;
  // Going byte by byte is fine for Chinese, as no byte of a longer UTF-8 sequence equals '&' or
  // '<'.
  for (const char letter : text) escaped += letter == '&' ? "&amp;" : letter == '<' ? "&lt;" : std::string(1, letter);
  return escaped;
}

std::vector<Chapter> ChaptersOf(const std::string& text) {
  std::vector<Chapter> chapters;
  // Escaped before it is cut, so headings and paragraphs go into the markup as they are; escaping
  // them again would show "&amp;amp;".
  std::istringstream lines(Escaped(text));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    // The space after 章 may be plain or ideographic: "第一章 风" is a heading, "第一章风" a paragraph.
    const bool isHeading = line.starts_with("第") && (line.find("章 ") != line.npos || line.find("章　") != line.npos);
    // The first line with text opens a chapter even if it is no heading, so back() below has
    // something to return.
    if (chapters.empty() || isHeading) {
      chapters.push_back({line, fmt::format("<h1>{}</h1>\n", line)});
    } else {
      chapters.back().markup += fmt::format("<p>{}</p>\n", line);
    }
  }
  return chapters;
}

}  // namespace

std::vector<Asset> EpubMembers(const Json& book) {
  // The EPUB container format wants `mimetype` as the first member of the zip.
  std::vector<Asset> members = {Asset::Ready("mimetype", "application/epub+zip"),
                                Asset::Ready("META-INF/container.xml", kContainer)};
  std::string manifest, spine, contents;
  int number = 0;
  for (const Chapter& chapter : ChaptersOf(book.at("text"))) {
    const std::string id = fmt::format("chapter{}", ++number);
    manifest += fmt::format("<item id=\"{0}\" href=\"{0}.xhtml\" media-type=\"application/xhtml+xml\"/>\n", id);
    spine += fmt::format("<itemref idref=\"{}\"/>", id);
    contents += fmt::format("<li><a href=\"{}.xhtml\">{}</a></li>\n", id, chapter.heading);
    members.push_back(Asset::Ready("book/" + id + ".xhtml", fmt::format(kDocument, chapter.markup)));
  }
  members.push_back(Asset::Ready("book/contents.xhtml",
                                 fmt::format(kDocument, "<nav epub:type=\"toc\"><ol>" + contents + "</ol></nav>")));
  members.push_back(
      Asset::Ready("book/package.opf", fmt::format(kPackage, Escaped(book.at("file")), Escaped(book.at("title")),
                                                   Escaped(book.at("author")), manifest, spine)));
  return members;
}

}  // namespace pack
