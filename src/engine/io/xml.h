#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// An element's or attribute's name without its namespace prefix.
inline std::string_view XmlLocalName(std::string_view name) { return name.substr(name.find(':') + 1); }

/// An element's start, as a streaming read meets it. What it points to lasts until the handler returns.
struct XmlTag {
  /// The name without its namespace prefix.
  std::string_view LocalName() const { return XmlLocalName(name); }
  /// Empty when it is missing.
  std::string_view Get(std::string_view attributeName) const;

  std::string_view name;
  /// Names and values in turn, ended by a null.
  const char* const* attributes = nullptr;
  int line = 0;
};

/// Reads an XML document a piece at a time, telling what it meets in the document's order, so that no more of it is
/// held than a piece and the tag being read: a package or a list of contents may hold a hundred thousand entries.
/// Entities that the document uses without declaring them are kept as they are written; those that its own DTD
/// declares are expanded, as far as the library lets an entity grow. What follows the root element is not read.
/// Whatever the document says, the library's own memory stays within `mostBytes`, and its time linear in the
/// document's length, a tag of many megabytes included.
class XmlStream {
 public:
  /// What a document may cost to read: far more than any book's package or contents needs, and not enough for a
  /// tag or a DTD that would take the app's memory.
  static constexpr size_t kMostBytes = size_t{32} << 20;

  struct Handlers {
    std::function<void(const XmlTag&)> start;
    /// With the element's name.
    std::function<void(std::string_view)> end;
    /// The element's text, in any number of runs.
    std::function<void(std::string_view)> text;
  };

  XmlStream(std::string_view fileName, Handlers handlers, size_t mostBytes = kMostBytes);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;

  /// Counts what a handler keeps of the document against its bound, with what the library takes. Throws past it.
  void Keep(size_t bytes);

  /// Reads the next piece of UTF-8. Throws "`fileName`:line: why" on a malformed document and on one that ends without
  /// its root; `TooLarge` on one absurdly deep, whose entities grow past the library's bound, or that costs more than
  /// its bound.
  void Read(std::string_view piece, bool isLast);

 private:
  struct Parser;
  std::unique_ptr<Parser> parser;
};

/// An element of an XML document, with all that is below it.
struct XmlElement {
  struct Attribute {
    std::string name, value;
  };

  /// The root element. Throws "`fileName`:line: why" on a malformed or absurdly deep document, or on one whose tree,
  /// with what the library takes to read it, would cost more than `mostBytes`.
  static XmlElement Parse(std::string_view xml, std::string_view fileName, size_t mostBytes = XmlStream::kMostBytes);

  /// The name without its namespace prefix.
  std::string_view LocalName() const { return XmlLocalName(name); }
  /// Empty when it is missing.
  std::string Get(std::string_view attributeName) const;
  /// Every element below it with that local name, in document order.
  std::vector<const XmlElement*> Descendants(std::string_view localName) const;

  std::string name;
  std::vector<Attribute> attributes;
  std::vector<XmlElement> children;
  /// Its own text, without that of its children, which each hold theirs.
  std::string text;
  int line = 0;
};
