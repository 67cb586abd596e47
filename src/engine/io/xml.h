#pragma once

#include <string>
#include <vector>

/// An element of an XML document, with all that is below it.
struct XmlElement {
  struct Attribute {
    std::string name, value;
  };

  /// The root element. Throws "`fileName`:line: why" on a malformed or absurdly deep document.
  static XmlElement Parse(std::string_view xml, std::string_view fileName);

  /// The name without its namespace prefix.
  std::string_view LocalName() const { return std::string_view(name).substr(name.find(':') + 1); }
  /// Empty when it is missing.
  std::string Get(std::string_view attributeName) const;
  /// Every element below it with that local name, in document order.
  std::vector<const XmlElement*> Descendants(std::string_view localName) const;

  std::string name;
  std::vector<Attribute> attributes;
  std::vector<XmlElement> children;
  /// Its own text, without that of its children.
  std::string text;
  /// All the text within it, its children's included, in the document's order.
  std::string innerText;
  int line = 0;
};
