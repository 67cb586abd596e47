#include "engine/io/xml.h"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

namespace {

constexpr int kDeepest = 200;

struct Reader {
  /// Offsets are asked for in rising order, so the count goes on from the last one.
  int LineAt(ptrdiff_t offset) {
    const size_t end = std::clamp<ptrdiff_t>(offset, counted, xml.size());
    line += static_cast<int>(std::count(xml.begin() + counted, xml.begin() + end, '\n'));
    counted = end;
    return line;
  }

  [[noreturn]] void Fail(ptrdiff_t offset, std::string_view why) {
    throw std::runtime_error(fmt::format("{}:{}: {}", fileName, LineAt(offset), why));
  }

  XmlElement Read(pugi::xml_node node, int depth) {
    if (depth > kDeepest) Fail(node.offset_debug(), "nested too deeply");
    XmlElement element{.name = node.name(), .line = LineAt(node.offset_debug())};
    for (const auto& attribute : node.attributes()) element.attributes.push_back({attribute.name(), attribute.value()});
    // A package or a list of contents may hold a hundred thousand: their room is taken once.
    element.children.reserve(std::ranges::count(node.children(), pugi::node_element, &pugi::xml_node::type));
    for (const auto& child : node.children()) {
      if (child.type() == pugi::node_element) {
        element.children.push_back(Read(child, depth + 1));
        element.innerText += element.children.back().innerText;
      } else {
        element.text += child.value();
        element.innerText += child.value();
      }
    }
    return element;
  }

  std::string_view xml, fileName;
  size_t counted = 0;
  int line = 1;
};

}  // namespace

XmlElement XmlElement::Parse(std::string_view xml, std::string_view fileName) {
  Reader reader{xml, fileName};
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
  if (!result) reader.Fail(result.offset, result.description());
  return reader.Read(document.document_element(), 0);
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
