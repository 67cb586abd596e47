#include "engine/io/xml.h"

#include <expat.h>
#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kDeepest = 200;

}  // namespace

std::string_view XmlTag::Get(std::string_view attributeName) const {
  for (const char* const* attribute = attributes; attribute && *attribute; attribute += 2) {
    if (attribute[0] == attributeName) return attribute[1];
  }
  return "";
}

/// The handlers run inside the library's C code, which nothing may be thrown through: what they throw waits for the
/// library to return.
struct XmlStream::Parser {
  Parser(std::string_view fileName, Handlers handlers)
      : fileName(fileName), handlers(std::move(handlers)), parser(XML_ParserCreate("UTF-8")) {
    if (!parser) throw std::bad_alloc();
    XML_SetUserData(parser, this);
    // As if the document named a DTD that is never read: an entity that it does not declare, such as an HTML one, is
    // then no error, and is told as it stands.
    XML_UseForeignDTD(parser, XML_TRUE);
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_UNLESS_STANDALONE);
    XML_SetExternalEntityRefHandler(
        parser, [](XML_Parser parser, const XML_Char* context, const XML_Char*, const XML_Char*, const XML_Char*) {
          const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> empty(
              XML_ExternalEntityParserCreate(parser, context, nullptr), XML_ParserFree);
          return int(empty && XML_Parse(empty.get(), "", 0, XML_TRUE) == XML_STATUS_OK);
        });
    XML_SetSkippedEntityHandler(parser, [](void* data, const XML_Char* name, int isParameter) {
      if (!isParameter) static_cast<Parser*>(data)->Text(fmt::format("&{};", name));
    });
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
          static_cast<Parser*>(data)->Start(name, attributes);
        },
        [](void* data, const XML_Char* name) { static_cast<Parser*>(data)->End(name); });
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
      static_cast<Parser*>(data)->Text({text, static_cast<size_t>(length)});
    });
  }
  ~Parser() { XML_ParserFree(parser); }

  template <class Run>
  void Guarded(Run run) {
    try {
      run();
    } catch (...) {
      failure = std::current_exception();
      XML_StopParser(parser, XML_FALSE);
    }
  }

  void Start(const char* name, const char** attributes) {
    Guarded([&] {
      if (++depth > kDeepest) Fail("nested too deeply");
      if (handlers.start)
        handlers.start({.name = name, .attributes = attributes, .line = int(XML_GetCurrentLineNumber(parser))});
    });
  }

  void End(const char* name) {
    Guarded([&] {
      if (handlers.end) handlers.end(name);
      if (--depth == 0) isOver = true;
    });
    if (isOver) XML_StopParser(parser, XML_FALSE);
  }

  void Text(std::string_view text) {
    if (handlers.text && !text.empty()) Guarded([&] { handlers.text(text); });
  }

  [[noreturn]] void Fail(std::string_view why) const {
    throw std::runtime_error(fmt::format("{}:{}: {}", fileName, XML_GetCurrentLineNumber(parser), why));
  }

  void Read(std::string_view piece, bool isLast) {
    for (bool isLastPart = false; !isOver && !isLastPart;) {
      // The library counts in ints.
      const std::string_view part = piece.substr(0, INT_MAX);
      piece.remove_prefix(part.size());
      isLastPart = piece.empty();
      const XML_Status status = XML_Parse(parser, part.data(), int(part.size()), isLast && isLastPart);
      if (failure) std::rethrow_exception(failure);
      if (status == XML_STATUS_ERROR && !isOver) Fail(XML_ErrorString(XML_GetErrorCode(parser)));
    }
  }

  std::string fileName;
  Handlers handlers;
  XML_Parser parser;
  int depth = 0;
  /// Once the root element has ended.
  bool isOver = false;
  std::exception_ptr failure;
};

XmlStream::XmlStream(std::string_view fileName, Handlers handlers)
    : parser(std::make_unique<Parser>(fileName, std::move(handlers))) {}

XmlStream::~XmlStream() = default;

void XmlStream::Read(std::string_view piece, bool isLast) { parser->Read(piece, isLast); }

XmlElement XmlElement::Parse(std::string_view xml, std::string_view fileName) {
  XmlElement root;
  // The elements from the root to the one being read.
  std::vector<XmlElement*> open;
  XmlStream stream(fileName, {.start =
                                  [&](const XmlTag& tag) {
                                    XmlElement& element = open.empty() ? root : open.back()->children.emplace_back();
                                    element.name = tag.name;
                                    element.line = tag.line;
                                    for (const char* const* attribute = tag.attributes; *attribute; attribute += 2)
                                      element.attributes.push_back({attribute[0], attribute[1]});
                                    open.push_back(&element);
                                  },
                              .end =
                                  [&](std::string_view) {
                                    const XmlElement* element = open.back();
                                    open.pop_back();
                                    if (!open.empty()) open.back()->innerText += element->innerText;
                                  },
                              .text =
                                  [&](std::string_view text) {
                                    if (open.empty()) return;
                                    open.back()->text += text;
                                    open.back()->innerText += text;
                                  }});
  stream.Read(xml, true);
  return root;
}

std::string XmlElement::Get(std::string_view attributeName) const {
  const auto found = std::ranges::find(attributes, attributeName, &Attribute::name);
  return found == attributes.end() ? "" : found->value;
}

std::vector<const XmlElement*> XmlElement::Descendants(std::string_view localName) const {
  std::vector<const XmlElement*> found;
  for (const XmlElement& child : children) {
    if (child.LocalName() == localName) found.push_back(&child);
    std::ranges::copy(child.Descendants(localName), std::back_inserter(found));
  }
  return found;
}
