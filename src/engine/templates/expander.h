#pragma once

#include <functional>
#include <map>

#include "engine/templates/markup.h"

/// The first stage of loading a template: replaces defined tags, includes, styles, theme values, repeats and
/// conditions, until only objects, components and records are left.
class Expander {
 public:
  /// Parses the template at a path; throws if there is none.
  using Loader = std::function<Markup(const std::string& path)>;

  explicit Expander(Loader loader) : loader(std::move(loader)) {}

  /// Learns the definitions, styles, theme values and imports among the children of `root`, and removes them.
  void Learn(Markup& root);
  /// Expands a whole template. What the template defines is forgotten afterwards.
  Markup ExpandTemplate(Markup root) const;

 private:
  using Substitutions = std::map<std::string, Markup::Attribute>;

  void Expand(Markup& element);
  void ExpandChildren(Markup& element);
  void ApplyStyles(Markup& element, const Markup* definition) const;
  void ResolveTheme(Markup::Attribute& attribute) const;
  void ReplaceWith(Markup& use, Markup body, const std::string& name);
  static void Substitute(Markup& element, const Substitutions& substitutions);

  Loader loader;
  std::map<std::string, std::shared_ptr<const Markup>> definitions;
  std::map<std::pair<std::string, std::string>, std::shared_ptr<const Markup>> styles;
  std::map<std::string, std::string> theme;
  /// The definitions and includes being expanded, outermost first.
  std::vector<std::string> open;
  std::vector<std::string> imported;
};

/// Whether the tag of an expanded element makes an object of its own.
bool MakesObject(const Markup& element);
