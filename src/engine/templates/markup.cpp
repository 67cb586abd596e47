/*
 * Turns parsed XML into a tree of Markup whose elements and attributes know their place in the
 * source, and offers the lookups that the later stages use. Attributes are kept in a list, since
 * their order counts: Placing reads them from first to last. Take and Set are the means by which a
 * stage consumes or replaces them.
 */
#include "engine/templates/markup.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/io/xml.h"

TemplateError::TemplateError(const SourceLine& where, std::string_view message)
    : std::runtime_error(fmt::format("{}:{}: {}", where.file ? *where.file : "?", where.number, message)) {}

namespace {

Markup FromXml(const XmlElement& element, const std::shared_ptr<const std::string>& file) {
  Markup markup{.tag = element.name, .where = {file, element.line}};
  for (const auto& [name, value] : element.attributes) markup.attributes.push_back({name, value, markup.where});
  // Only the markup's own white space goes: a full-width space is text.
  const size_t first = element.text.find_first_not_of(" \t\r\n"), last = element.text.find_last_not_of(" \t\r\n");
  // Goes through Set, so text inside the element replaces a `text` attribute written on it.
  if (first != std::string::npos) markup.Set({"text", element.text.substr(first, last + 1 - first), markup.where});
  for (const XmlElement& child : element.children) markup.children.push_back(FromXml(child, file));
  return markup;
}

}  // namespace

Markup Markup::Parse(std::string_view xml, std::string fileName) {
  // One copy of the file name is shared by every place in the tree.
  return FromXml(XmlElement::Parse(xml, fileName), std::make_shared<std::string>(fileName));
}

const Markup::Attribute* Markup::Find(std::string_view name) const {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  return found == attributes.end() ? nullptr : &*found;
}

std::string Markup::Get(std::string_view name) const {
  const Attribute* attribute = Find(name);
  return attribute ? attribute->value : "";
}

std::optional<std::string> Markup::Take(std::string_view name) {
  const auto found = std::ranges::find(attributes, name, &Attribute::name);
  if (found == attributes.end()) return std::nullopt;
  std::string value = std::move(found->value);
  attributes.erase(found);
  return value;
}

void Markup::Set(const Attribute& attribute) {
  // A replaced attribute moves to the end of the list, so it is read after the others and
  // overrides them where they overlap, as `width` does with `size`.
  Take(attribute.name);
  attributes.push_back(attribute);
}

// Needs a tag that is not empty.
bool Markup::IsRecord() const { return std::islower(static_cast<unsigned char>(tag.front())); }

std::vector<std::string> Words(std::string_view text) {
  const auto isSpace = [](char letter) { return std::isspace(static_cast<unsigned char>(letter)) != 0; };
  std::vector<std::string> words;
  for (auto start = text.begin(); start != text.end();) {
    start = std::find_if_not(start, text.end(), isSpace);
    const auto end = std::find_if(start, text.end(), isSpace);
    // Both meet at the end of the text when only white space was left, which would otherwise add
    // an empty word.
    if (start != end) words.emplace_back(start, end);
    start = end;
  }
  return words;
}
