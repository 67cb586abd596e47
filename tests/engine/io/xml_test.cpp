#include "engine/io/xml.h"

#include <gmock/gmock.h>

#include <chrono>

using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// An HTML entity that the document never declares is kept as written; what follows the root is not read.
constexpr std::string_view kDocument =
    "<?xml version='1.0' encoding='GB2312'?>\n<opf:a x='1&amp;&#x4E2D;'>甲&lt;<b y='\t2'/>\n"
    "&nbsp;乙<![CDATA[<丙>]]><c>丁</c></opf:a><stray/>";

void ExpectTheDocument(const XmlElement& root) {
  EXPECT_EQ(root.LocalName(), "a");
  EXPECT_EQ(root.Get("x"), "1&中");
  EXPECT_EQ(root.Get("z"), "");
  EXPECT_EQ(root.text, "甲<\n&nbsp;乙<丙>");
  EXPECT_EQ(root.children[1].text, "丁");
  ASSERT_EQ(root.children.size(), 2);
  EXPECT_EQ(root.children[0].Get("y"), " 2");
  EXPECT_EQ(root.children[1].line, 3);
  EXPECT_EQ(root.Descendants("c").size(), 1);
}

TEST(XmlTest, ReadsADocumentWholeOrAPieceAtATime) {
  ExpectTheDocument(XmlElement::Parse(kDocument, "a.opf"));

  // A piece may end inside a character, a tag or an entity.
  std::vector<XmlElement> open(1);
  std::string allText;
  XmlStream stream(
      "a.opf", {.start = [&](const XmlTag& tag) { open.push_back({.name = std::string(tag.name), .line = tag.line}); },
                .end =
                    [&](std::string_view name) {
                      EXPECT_EQ(name, open.back().name);
                      XmlElement element = std::move(open.back());
                      open.pop_back();
                      open.back().children.push_back(std::move(element));
                    },
                .text =
                    [&](std::string_view text) {
                      open.back().text += text;
                      allText += text;
                    }});
  for (size_t i = 0; i < kDocument.size(); ++i) stream.Read(kDocument.substr(i, 1), false);
  stream.Read("", true);
  ASSERT_EQ(open.size(), 1);
  ASSERT_EQ(open[0].children.size(), 1);
  EXPECT_EQ(allText, "甲<\n&nbsp;乙<丙>丁");
  EXPECT_EQ(open[0].children[0].text, "甲<\n&nbsp;乙<丙>");
  EXPECT_EQ(open[0].children[0].children[1].line, 3);
}

TEST(XmlTest, RefusesAMalformedDocumentWithItsLine) {
  std::string deep;
  for (int i = 0; i < 300; ++i) deep += "<a>";
  const std::pair<std::string, const char*> cases[] = {{"<a>\n<b></a>", "a.xml:2: mismatched tag"},
                                                       {"<a>\n<b>", "a.xml:2: no element found"},
                                                       {"", "a.xml:1: no element found"},
                                                       {"<a x='1' x='2'/>", "a.xml:1: duplicate attribute"},
                                                       {deep, "a.xml:1: nested too deeply"}};
  for (const auto& [xml, why] : cases)
    EXPECT_THAT([&] { XmlElement::Parse(xml, "a.xml"); }, ThrowsMessage<std::runtime_error>(HasSubstr(why))) << xml;
}

// What a handler throws comes out of the read, and nothing more is told.
TEST(XmlTest, AHandlersFailureEndsTheRead) {
  int started = 0;
  XmlStream stream("a.xml", {.start = [&](const XmlTag&) {
                     if (++started == 2) throw std::runtime_error("refused");
                   }});
  EXPECT_THAT([&] { stream.Read("<a><b/><c/></a>", true); }, ThrowsMessage<std::runtime_error>("refused"));
  EXPECT_EQ(started, 2);
}

}  // namespace

namespace {

// A document's own DTD declares entities that its text uses; one that would cost more than its bound, in a tag or in
// what its entities grow to, is refused.
TEST(XmlTest, ReadsItsOwnEntitiesAndRefusesWhatCostsPastItsBound) {
  const XmlElement root = XmlElement::Parse(
      "<!DOCTYPE a [<!ENTITY author \"鲁迅\"><!ENTITY nbsp \"&#160;\">]><a b='&author;'>&author;&nbsp;</a>", "a.xml");
  EXPECT_EQ(root.text, "鲁迅\u00A0");
  EXPECT_EQ(root.Get("b"), "鲁迅");

  std::string laughs = "<!ENTITY l0 'ha'>";
  for (int level = 1; level <= 12; ++level)
    laughs += "<!ENTITY l" + std::to_string(level) + " '" + [&] {
      std::string ten;
      for (int i = 0; i < 10; ++i) ten += "&l" + std::to_string(level - 1) + ";";
      return ten;
    }() + "'>";
  const std::pair<std::string, const char*> costly[] = {
      {"<a b='" + std::string(XmlStream::kMostBytes, 'b') + "'/>", "a.xml:1: it takes more than 32 MB to read"},
      {"<!DOCTYPE a [" + laughs + "]><a>&l12;</a>", "a.xml:1: limit on input amplification factor"},
      {"<a>" + std::string(XmlStream::kMostBytes / 2, 'x') + "</a>", "a.xml:1: it takes more than 32 MB to read"}};
  for (const auto& [xml, why] : costly)
    EXPECT_THAT([&] { XmlElement::Parse(xml, "a.xml"); }, ThrowsMessage<std::runtime_error>(HasSubstr(why)))
        << xml.substr(0, 40);
}

// The library reads a tag again from its start each time it is handed more of it: a tag of many megabytes, handed in
// small pieces, must still take about what it takes whole.
TEST(XmlTest, ALongTagReadAPieceAtATimeTakesAboutWhatItTakesWhole) {
  const std::string xml = "<a b='" + std::string(6 << 20, 'b') + "'><c/></a>";
  const auto timed = [&](size_t piece) {
    const auto start = std::chrono::steady_clock::now();
    int tags = 0;
    XmlStream stream("a.xml", {.start = [&](const XmlTag&) { ++tags; }});
    for (size_t at = 0; at < xml.size(); at += piece) stream.Read(std::string_view(xml).substr(at, piece), false);
    stream.Read("", true);
    EXPECT_EQ(tags, 2);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const double whole = timed(xml.size());
  EXPECT_LT(timed(1 << 16), 4 * whole + 0.2);
}

}  // namespace
