/*
 * Rewrites a tree of Markup in place. Expand turns an Include or a defined tag into its body
 * through ReplaceWith, which expands the result in turn; other elements take their styles and
 * theme values and then pass to ExpandChildren, which settles conditions and repeats. Learn has to
 * see a root before Expand does, since it gathers the definitions, styles and theme values that
 * the other steps look up. The stack of open names is shared by includes and definitions and ends
 * their recursion.
 */
#include "engine/templates/expander.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/reflect/value.h"
#include "engine/ui/graphic.h"

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::ranges::find(list, item) != list.end();
}

bool IsTrue(const std::string& condition) { return !condition.empty() && condition != "false"; }

// Both attributes are taken off, so they never reach the object. A missing one lets the element
// pass; `if="false"` and `unless="true"` both drop it.
bool PassesConditions(Markup& element) {
  const auto wanted = element.Take("if"), unwanted = element.Take("unless");
  return (!wanted || IsTrue(*wanted)) && !(unwanted && IsTrue(*unwanted));
}

/// Calls `visit` for every element named `part`; false if there is none.
bool VisitParts(Markup& element, const std::string& part, const std::function<void(Markup&)>& visit) {
  // A Slot's name says what content it takes, so it does not count as a part. The search goes on
  // below a match, and several parts of one name are all visited.
  bool found = element.tag != "Slot" && element.Get("name") == part;
  if (found) visit(element);
  for (Markup& child : element.children) found |= VisitParts(child, part, visit);
  return found;
}

/// Lays an attribute over an element's own. Components add up, and so do names: a definition still finds its parts.
void Override(Markup& element, Markup::Attribute attribute) {
  if (attribute.name == "with" || attribute.name == "name") {
    // `with="A"` on the element and `with="B"` laid over it make "A B", whereas a `width` is
    // simply replaced.
    attribute.value = element.Get(attribute.name) + " " + attribute.value;
  }
  element.Set(attribute);
}

/// Hidden at first, and not already given a component of the kind.
bool TakesHidden(const Markup& element, const std::string& components) {
  const auto given = [&](const std::string& name) {
    return std::ranges::any_of(element.children, [&](const Markup& child) { return child.tag == name; }) ||
           Contains(Words(element.Get("with")), name);
  };
  // One component that is already given, as a child or in `with`, keeps out the whole list, not
  // just itself.
  return element.Get("active") == "false" && !std::ranges::any_of(Words(components), given);
}

/// Moves each of `content` that is meant for a slot below `element` into it. A slot's `hidden-with` adds components to
/// each of its content that is hidden at first, and so shown later.
void FillSlots(Markup& element, std::vector<Markup>& content) {
  // The children are moved out and put back one by one, so that a slot's items land exactly where
  // the Slot stood. The Slot itself is not put back.
  for (Markup& child : std::exchange(element.children, {})) {
    if (child.tag != "Slot") {
      FillSlots(child, content);
      element.children.push_back(std::move(child));
      continue;
    }
    // What does not fit goes back into `content` in its old order, for later slots. An item
    // therefore goes to the first slot that fits it.
    for (Markup& item : std::exchange(content, {})) {
      // An item without `slot` fits a Slot without `name`, since a missing attribute reads the
      // same on both sides.
      const bool fits = MakesObject(item) && item.Get("slot") == child.Get("name");
      if (fits) item.Take("slot");
      // A Slot may itself be the content of another defined tag. Its own `slot` is then handed to
      // the item, which needs it to find its place in that outer body.
      if (const auto* outerSlot = child.Find("slot"); fits && outerSlot) item.Set(*outerSlot);
      if (const auto* hiddenWith = child.Find("hidden-with");
          fits && hiddenWith && TakesHidden(item, hiddenWith->value)) {
        Override(item, {"with", hiddenWith->value, hiddenWith->where});
      }
      (fits ? element.children : content).push_back(std::move(item));
    }
  }
}

}  // namespace

bool MakesObject(const Markup& element) {
  if (element.IsRecord()) return false;
  const TypeInfo* type = TypeInfo::Find(element.tag);
  return element.tag == "Object" || (type && type->Is(Graphic::StaticType()));
}

void Expander::Learn(Markup& root) {
  for (Markup& child : std::exchange(root.children, {})) {
    if (child.tag == "Theme") {
      // A later value replaces an earlier one, so a template can change what the kit has set.
      for (const auto& attribute : child.attributes) theme[attribute.name] = attribute.value;
    } else if (child.tag == "Style") {
      // With tag and name taken off, the attributes that remain are those the style gives. A Style
      // without a name applies to every use of its tag that takes styles.
      const std::pair key(child.Take("tag").value_or(""), child.Take("name").value_or(""));
      styles[key] = std::make_shared<Markup>(std::move(child));
    } else if (child.tag == "Define") {
      // Once `tag` is gone, the remaining attributes are the parameters, each with its default
      // value.
      const auto tag = child.Take("tag");
      if (!tag || child.children.size() != 1) throw TemplateError(child.where, "a Define needs a tag and one root");
      definitions[*tag] = std::make_shared<Markup>(std::move(child));
    } else if (child.tag == "Import") {
      const std::string path = child.Get("template");
      if (Contains(imported, path)) continue;
      // Noted before the file is learned, so two files that import each other come to an end.
      imported.push_back(path);
      Markup kit = At(child.where, [&] { return loader(path); });
      Learn(kit);
    } else {
      root.children.push_back(std::move(child));
    }
  }
}

Markup Expander::ExpandTemplate(Markup root) const {
  // Works on a copy, so one template's definitions do not reach the next. The copy shares the
  // learned markup through pointers.
  Expander local = *this;
  local.Learn(root);
  local.Expand(root);
  return root;
}

void Expander::Expand(Markup& element) {
  // Content is expanded before it moves into a body, and that body is expanded afterwards. The
  // flag keeps the content from being treated twice.
  if (element.isExpanded) return;
  if (element.tag == "Include") {
    const std::string path = element.Take("template").value_or("");
    if (Contains(open, path)) throw TemplateError(element.where, fmt::format("{} includes itself", path));
    Markup body = At(element.where, [&] { return loader(path); });
    if (!body.Find("name")) body.Set({"name", path.substr(path.rfind('/') + 1), body.where});
    // What an included file defines stays known for the rest of this expansion.
    Learn(body);
    return ReplaceWith(element, std::move(body), path);
  }

  const auto entry = definitions.find(element.tag);
  // Inside its own body a defined tag counts as an ordinary one, so a definition can wrap an
  // element of the same tag.
  const auto definition = entry == definitions.end() || Contains(open, element.tag) ? nullptr : entry->second;
  // Styles come before the parameters are read, so a style can supply parameters too. A tag inside
  // its own definition is passed over, because the use has already taken its styles.
  if (!element.IsRecord() && (definition || entry == definitions.end())) ApplyStyles(element, definition.get());
  if (definition) {
    Substitutions arguments;
    for (const auto& parameter : definition->attributes) {
      const auto* given = element.Find(parameter.name);
      arguments[parameter.name] = given ? *given : parameter;
      // Taken off, or ReplaceWith would also lay the parameter over the body's root.
      element.Take(parameter.name);
    }
    Markup body = definition->children.front();
    Substitute(body, arguments);
    return ReplaceWith(element, std::move(body), std::string(element.tag));
  }

  // Lets a parameter with an empty value leave out an attribute: `width="{w}"` disappears when `w`
  // is empty.
  std::erase_if(element.attributes, [](const auto& attribute) { return attribute.value.empty(); });
  for (auto& attribute : element.attributes) ResolveTheme(attribute);
  ExpandChildren(element);
  element.isExpanded = true;
}

void Expander::ExpandChildren(Markup& element) {
  for (Markup& child : std::exchange(element.children, {})) {
    // The condition is judged once, before the repeat, so it cannot depend on `{index}`.
    if (!PassesConditions(child)) continue;
    const auto repeat = child.Take("repeat");
    if (!repeat) {
      Expand(element.children.emplace_back(std::move(child)));
      continue;
    }
    // `repeat="3"` makes copies with index 0 to 2 and number 1 to 3; a count of 0 or less makes
    // none.
    for (int64_t index = 0, count = At(child.where, [&] { return Value(*repeat).ToInteger(); }); index < count;
         ++index) {
      Markup& copy = element.children.emplace_back(child);
      // Reaches the whole subtree before any of it is expanded, so `{index}` inside a nested
      // repeat is the outer one's.
      Substitute(copy, {{"index", {"", fmt::to_string(index), child.where}},
                        {"number", {"", fmt::to_string(index + 1), child.where}}});
      Expand(copy);
    }
  }
}

void Expander::ApplyStyles(Markup& element, const Markup* definition) const {
  const std::string chosen = element.Take("style").value_or(definition ? definition->Get("style") : "");
  std::vector<std::string> names = Words(chosen);
  names.insert(names.begin(), "");
  // Each style adds only what is still missing, so the order decides. For `style="a b"`, b goes
  // first, then a, then the unnamed style, and the element's own attributes beat them all.
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    const auto style = styles.find({element.tag, *name});
    if (style == styles.end()) {
      if (name->empty()) continue;
      throw TemplateError(element.where, fmt::format("{} has no style \"{}\"", element.tag, *name));
    }
    // In front, so that the element's own `width` still beats a style's `size`.
    for (const auto& attribute : style->second->attributes) {
      if (!element.Find(attribute.name)) element.attributes.insert(element.attributes.begin(), attribute);
    }
  }
  // A definition with a `style` parameter gets the choice back, so that its body can use
  // `{style}`.
  if (definition && definition->Find("style")) element.Set({"style", chosen, element.where});
}

void Expander::ResolveTheme(Markup::Attribute& attribute) const {
  constexpr std::string_view kNameLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-";
  constexpr int kMostReplacements = 256;
  std::string& value = attribute.value;
  int replacements = 0;
  // After a replacement the search resumes at the same place, so a theme value may refer to
  // another. The limit ends values that refer to each other in a circle. A `$` without a
  // lower-case letter behind it, as in "$5", stays as text.
  for (size_t start = 0; (start = value.find('$', start)) != value.npos;) {
    if (!std::islower(static_cast<unsigned char>(value[start + 1]))) {
      ++start;
      continue;
    }
    const std::string name = value.substr(start + 1, value.find_first_not_of(kNameLetters, start + 1) - start - 1);
    const auto entry = theme.find(name);
    if (entry == theme.end() || ++replacements > kMostReplacements) {
      throw TemplateError(attribute.where, fmt::format("the theme has no value for ${}", name));
    }
    value.replace(start, name.size() + 1, entry->second);
  }
}

void Expander::ReplaceWith(Markup& use, Markup body, const std::string& name) {
  for (const auto& attribute : use.attributes) {
    const size_t dot = attribute.name.find('.');
    const auto overridePart = [&](Markup& part) {
      Override(part, {attribute.name.substr(dot + 1), attribute.value, attribute.where});
    };
    // `Label.text` sets `text` on the body's parts named Label. If there are none, the full dotted
    // name goes to the body's root, which may be a defined tag with such a part. This comes before
    // FillSlots, so the caller's content is not searched.
    if (dot == std::string::npos || !VisitParts(body, attribute.name.substr(0, dot), overridePart)) {
      if (!attribute.value.empty()) Override(body, attribute);
    }
  }

  // The content is expanded where it was written, so that it may use the very tag that it is inside.
  ExpandChildren(use);
  FillSlots(body, use.children);
  // Content that no slot took ends up behind the root's own children.
  for (Markup& child : use.children) body.children.push_back(std::move(child));

  open.push_back(name);
  Expand(body);
  open.pop_back();
  // Later faults then point to the place of use instead of the definition.
  body.where = use.where;
  use = std::move(body);
}

void Expander::Substitute(Markup& element, const Substitutions& substitutions) {
  for (auto& attribute : element.attributes) {
    for (size_t start = 0; (start = attribute.value.find('{', start)) != std::string::npos; ++start) {
      const size_t end = attribute.value.find('}', start);
      const auto entry = substitutions.find(attribute.value.substr(start + 1, end - start - 1));
      // An unknown name keeps its braces, so `{index}` in a definition's body survives until its
      // repeat is expanded.
      if (end == std::string::npos || entry == substitutions.end()) continue;
      attribute.value.replace(start, end - start + 1, entry->second.value);
      attribute.where = entry->second.where;
      // Together with the loop's own step this continues right behind the inserted value, so
      // braces inside a value are not replaced again.
      start += entry->second.value.size() - 1;
    }
  }
  for (Markup& child : element.children) Substitute(child, substitutions);
}
