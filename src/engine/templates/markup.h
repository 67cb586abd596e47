#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

/// A place in a template's source.
struct SourceLine {
  std::shared_ptr<const std::string> file;
  int number = 0;
};

/// A fault in a template. The message starts with the file and line.
class TemplateError : public std::runtime_error {
 public:
  TemplateError(const SourceLine& where, std::string_view message);
};

/// Runs `action`, and gives whatever it throws a file and line.
template <class Action>
decltype(auto) At(const SourceLine& where, Action&& action) {
  try {
    return action();
  } catch (const TemplateError&) {
    throw;
  } catch (const std::exception& error) {
    throw TemplateError(where, error.what());
  }
}

/// One element of a template. The text inside it is its attribute "text".
struct Markup {
  struct Attribute {
    std::string name, value;
    SourceLine where;
  };

  static Markup Parse(std::string_view xml, std::string fileName);

  const Attribute* Find(std::string_view name) const;
  /// The attribute's value, or an empty text.
  std::string Get(std::string_view name) const;
  /// Removes the attribute and returns its value.
  std::optional<std::string> Take(std::string_view name);
  /// Adds the attribute, or replaces the one of its name.
  void Set(const Attribute& attribute);
  /// A lower-case tag is the value of a field.
  bool IsRecord() const;

  std::string tag;
  std::vector<Attribute> attributes;
  std::vector<Markup> children;
  SourceLine where;
  bool isExpanded = false;
};

/// The words of a text that is separated by white space.
std::vector<std::string> Words(std::string_view text);
