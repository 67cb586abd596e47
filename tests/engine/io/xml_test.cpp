#include "engine/io/xml.h"

#include <gmock/gmock.h>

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
  EXPECT_EQ(root.innerText, "甲<\n&nbsp;乙<丙>丁");
  ASSERT_EQ(root.children.size(), 2);
  EXPECT_EQ(root.children[0].Get("y"), " 2");
  EXPECT_EQ(root.children[1].line, 3);
  EXPECT_EQ(root.Descendants("c").size(), 1);
}

TEST(XmlTest, ReadsADocumentWholeOrAPieceAtATime) {
  ExpectTheDocument(XmlElement::Parse(kDocument, "a.opf"));

  // A piece may end inside a character, a tag or an entity.
  std::vector<XmlElement> open(1);
  XmlStream stream(
      "a.opf", {.start = [&](const XmlTag& tag) { open.push_back({.name = std::string(tag.name), .line = tag.line}); },
                .end =
                    [&](std::string_view name) {
                      EXPECT_EQ(name, open.back().name);
                      XmlElement element = std::move(open.back());
                      open.pop_back();
                      open.back().innerText += element.innerText;
                      open.back().children.push_back(std::move(element));
                    },
                .text =
                    [&](std::string_view text) {
                      open.back().text += text;
                      open.back().innerText += text;
                    }});
  for (size_t i = 0; i < kDocument.size(); ++i) stream.Read(kDocument.substr(i, 1), false);
  stream.Read("", true);
  ASSERT_EQ(open.size(), 1);
  ASSERT_EQ(open[0].children.size(), 1);
  EXPECT_EQ(open[0].children[0].innerText, "甲<\n&nbsp;乙<丙>丁");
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
