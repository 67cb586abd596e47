#include "engine/io/xml.h"

#include <expat.h>
#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/io/too_large.h"

namespace {

constexpr int kDeepest = 200;

/// What the library has allocated for one document, against its bound.
struct Budget {
  size_t most, used = 0;
  bool isSpent = false;

  bool Take(size_t bytes) {
    if (bytes > most - std::min(most, used)) return !(isSpent = true);
    used += bytes;
    return true;
  }
};

/// The library's allocator is told no document: a block's budget is the one being read on this thread when the block
/// was made, and the block remembers it, with its size, just before what the library sees.
thread_local Budget* reading = nullptr;

struct alignas(std::max_align_t) Counted {
  size_t size;
  Budget* budget;
};

void* CountedAllocate(size_t size) {
  Budget* budget = reading;
  if (budget && !budget->Take(size)) return nullptr;
  auto* block = static_cast<Counted*>(std::malloc(sizeof(Counted) + size));
  if (!block) {
    if (budget) budget->used -= size;
    return nullptr;
  }
  *block = {size, budget};
  return block + 1;
}

void CountedFree(void* data) {
  if (!data) return;
  Counted* block = static_cast<Counted*>(data) - 1;
  if (block->budget) block->budget->used -= block->size;
  std::free(block);
}

void* CountedReallocate(void* data, size_t size) {
  if (!data) return CountedAllocate(size);
  Counted* block = static_cast<Counted*>(data) - 1;
  const Counted was = *block;
  if (was.budget) {
    was.budget->used -= was.size;
    if (!was.budget->Take(size)) {
      was.budget->used += was.size;
      return nullptr;
    }
  }
  auto* moved = static_cast<Counted*>(std::realloc(block, sizeof(Counted) + size));
  if (!moved) {
    if (was.budget) was.budget->used += was.size - size;
    return nullptr;
  }
  moved->size = size;
  return moved + 1;
}

constexpr XML_Memory_Handling_Suite kCountedMemory = {CountedAllocate, CountedReallocate, CountedFree};

/// While the library works for one document on this thread.
class Reading {
 public:
  explicit Reading(Budget& budget) : before(std::exchange(reading, &budget)) {}
  ~Reading() { reading = before; }
  Reading(const Reading&) = delete;

 private:
  Budget* before;
};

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
  Parser(std::string_view fileName, Handlers handlers, size_t mostBytes)
      : fileName(fileName), handlers(std::move(handlers)), budget{.most = mostBytes}, parser(Create(budget)) {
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
  ~Parser() {
    const Reading scope(budget);
    XML_ParserFree(parser);
  }

  static XML_Parser Create(Budget& budget) {
    const Reading scope(budget);
    return XML_ParserCreate_MM("UTF-8", &kCountedMemory, nullptr);
  }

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
    hasTold = true;
    Guarded([&] {
      if (++depth > kDeepest) FailSize("nested too deeply");
      if (handlers.start)
        handlers.start({.name = name, .attributes = attributes, .line = int(XML_GetCurrentLineNumber(parser))});
    });
  }

  void End(const char* name) {
    hasTold = true;
    Guarded([&] {
      if (handlers.end) handlers.end(name);
      if (--depth == 0) isOver = true;
    });
    if (isOver) XML_StopParser(parser, XML_FALSE);
  }

  void Text(std::string_view text) {
    hasTold = true;
    if (handlers.text && !text.empty()) Guarded([&] { handlers.text(text); });
  }

  [[noreturn]] void Fail(std::string_view why) const {
    throw std::runtime_error(fmt::format("{}:{}: {}", fileName, XML_GetCurrentLineNumber(parser), why));
  }
  [[noreturn]] void FailSize(std::string_view why) const {
    throw TooLarge(fmt::format("{}:{}: {}", fileName, XML_GetCurrentLineNumber(parser), why));
  }

  // A piece is handed to the library at once while it tells of what it reads. The library reads a tag again from its
  // start each time it is handed more of it, so while it tells of nothing, as in a long tag, what comes is held until
  // it is as long as what was handed since it last told: a tag of n bytes is then read a few times over in all, not
  // n / a piece's length times.
  void Read(std::string_view piece, bool isLast) {
    if (isOver) return;
    if (!held.empty() || (!isLast && piece.size() < awaited)) {
      if (held.size() + piece.size() > budget.most - std::min(budget.most, budget.used)) FailCost();
      held += piece;
      if (!isLast && held.size() < awaited) return;
      piece = held;
    }
    hasTold = false;
    Hand(piece, isLast);
    untold = hasTold ? 0 : untold + piece.size();
    awaited = untold;
    held.clear();
  }

  [[noreturn]] void FailCost() const { FailSize(fmt::format("it takes more than {} MB to read", budget.most >> 20)); }

  void Hand(std::string_view piece, bool isLast) {
    const Reading scope(budget);
    for (bool isLastPart = false; !isOver && !isLastPart;) {
      // The library counts in ints.
      const std::string_view part = piece.substr(0, INT_MAX);
      piece.remove_prefix(part.size());
      isLastPart = piece.empty();
      const XML_Status status = XML_Parse(parser, part.data(), int(part.size()), isLast && isLastPart);
      if (failure) std::rethrow_exception(failure);
      if (status == XML_STATUS_ERROR && !isOver) {
        if (budget.isSpent) FailCost();
        // Entities that grow past the library's bound are a document too large to read, not a damaged one.
        if (XML_GetErrorCode(parser) == XML_ERROR_AMPLIFICATION_LIMIT_BREACH)
          FailSize(XML_ErrorString(XML_ERROR_AMPLIFICATION_LIMIT_BREACH));
        Fail(XML_ErrorString(XML_GetErrorCode(parser)));
      }
    }
  }

  std::string fileName;
  Handlers handlers;
  Budget budget;
  XML_Parser parser;
  /// What is not yet handed to the library, and how long it must grow before it is: as long as what was handed since
  /// the library last told of something.
  std::string held;
  size_t awaited = 0, untold = 0;
  /// Whether the library told of anything while it read the last piece handed to it.
  bool hasTold = false;
  int depth = 0;
  /// Once the root element has ended.
  bool isOver = false;
  std::exception_ptr failure;
};

XmlStream::XmlStream(std::string_view fileName, Handlers handlers, size_t mostBytes)
    : parser(std::make_unique<Parser>(fileName, std::move(handlers), mostBytes)) {}

XmlStream::~XmlStream() = default;

void XmlStream::Read(std::string_view piece, bool isLast) { parser->Read(piece, isLast); }

void XmlStream::Keep(size_t bytes) {
  if (!parser->budget.Take(bytes)) parser->FailCost();
}

XmlElement XmlElement::Parse(std::string_view xml, std::string_view fileName, size_t mostBytes) {
  XmlElement root;
  // The elements from the root to the one being read.
  std::vector<XmlElement*> open;
  XmlStream* stream = nullptr;
  // What the tree takes is counted as its vectors and strings may hold it at worst: twice what they hold, and as much
  // again while one grows.
  const auto keep = [&](size_t bytes) { stream->Keep(3 * bytes); };
  XmlStream reading(fileName,
                    {.start =
                         [&](const XmlTag& tag) {
                           XmlElement& element = open.empty() ? root : open.back()->children.emplace_back();
                           element.name = tag.name;
                           element.line = tag.line;
                           keep(sizeof(XmlElement) + tag.name.size());
                           for (const char* const* attribute = tag.attributes; *attribute; attribute += 2) {
                             const Attribute& added = element.attributes.emplace_back(attribute[0], attribute[1]);
                             keep(sizeof(Attribute) + added.name.size() + added.value.size());
                           }
                           open.push_back(&element);
                         },
                     .end = [&](std::string_view) { open.pop_back(); },
                     .text =
                         [&](std::string_view text) {
                           if (open.empty()) return;
                           keep(text.size());
                           open.back()->text += text;
                         }},
                    mostBytes);
  stream = &reading;
  reading.Read(xml, true);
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
