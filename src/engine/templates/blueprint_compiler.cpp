/*
 * Compiles expanded markup into flat lists that refer to each other by index. A first walk over
 * the tree adds the objects and components and records their names, so that later passes can
 * resolve a reference to an element further on. Attributes and child records then become settings,
 * and signals become extra EventBinding components. Ids are bound after that, because they depend
 * on what an attribute has set already, and the check for required fields comes last.
 */
#include <fmt/format.h>

#include <algorithm>

#include "engine/templates/blueprint.h"
#include "engine/templates/event_binding.h"
#include "engine/templates/expander.h"
#include "engine/text/strings.h"

namespace {

using Link = Blueprint::Link;

template <class... Args>
[[noreturn]] void Fail(const SourceLine& where, fmt::format_string<Args...> format, Args&&... args) {
  throw TemplateError(where, fmt::format(format, std::forward<Args>(args)...));
}

/// Turns expanded markup into a blueprint: first every object and component, then their fields, then the ids.
class Compiler {
 public:
  // `elements` points into the tree of `root`, which must therefore stay in place during the run.
  // A compiler serves one run, since its blueprint is moved out at the end.
  Blueprint Run(Markup& root, const std::string& rootName) {
    if (!MakesObject(root)) Fail(root.where, "<{}> cannot be a template's root", root.tag);
    if (!root.Find("name")) root.Set({"name", rootName, root.where});
    AddObject(root, -1);
    for (const auto& [element, link] : elements) SetFields(*element, link);
    for (const auto& [id, link] : ids) Bind(id, link);
    for (const auto& component : blueprint.components) CheckBound(component);
    return std::move(blueprint);
  }

 private:
  /// How an object can be found, and what is on and under it.
  struct Entry {
    std::vector<std::pair<std::string, Link>> names;
    std::vector<int> components, children;
  };
  // Holds an index, not a pointer to the plan, since adding an event binding can move the plans in
  // memory. `info` is null when a search found nothing.
  struct Member {
    int component = 0;
    const MemberInfo* info = nullptr;
  };

  // Objects and components

  void AddObject(Markup& element, int parent) {
    const int object = static_cast<int>(blueprint.objects.size());
    blueprint.objects.push_back({element.tag, parent, Placing::TakeFrom(element)});
    // Object n has entry n. The recursion below grows both vectors, so references into them must
    // not be kept across it.
    entries.emplace_back();
    if (parent >= 0) entries[parent].children.push_back(object);
    Register(element, {false, object});
    // The last name wins, and `Register` files the id after the names: with the names a and b and
    // the id c, the object is called c. Without a name it keeps its tag.
    if (!entries[object].names.empty()) blueprint.objects[object].name = entries[object].names.back().first;

    if (element.tag != "Object") AddComponent(element.tag, object, element.where);
    for (const auto& name : Words(element.Take("with").value_or(""))) AddOrRefine(name, object, element.where);
    for (Markup& child : element.children) {
      if (MakesObject(child)) {
        AddObject(child, object);
      } else if (!child.IsRecord()) {
        // A component written as a child element belongs to the enclosing object, and its names
        // are filed there. The records in it wait for `SetFields`.
        Register(child, {true, AddComponent(child.tag, object, child.where)});
        const auto stray = std::ranges::find_if_not(child.children, &Markup::IsRecord);
        if (stray != child.children.end()) Fail(stray->where, "{} is a component and has no children", child.tag);
      }
    }
  }

  void Register(Markup& element, Link link) {
    auto& names = entries[ObjectOf(link)].names;
    for (const auto& name : Words(element.Take("name").value_or(""))) names.emplace_back(name, link);
    if (const auto* id = element.Find("id")) {
      names.emplace_back(id->value, link);
      // Copies the attribute before `Take` removes it. Left in the element, it would later be
      // looked up as a field.
      ids.emplace_back(*id, link);
      element.Take("id");
    }
    elements.emplace_back(&element, link);
  }

  static const TypeInfo& ComponentType(const std::string& name, const SourceLine& where) {
    const TypeInfo* type = TypeInfo::Find(name);
    if (!type || !type->Is(Component::StaticType())) Fail(where, "unknown tag or component \"{}\"", name);
    return *type;
  }

  int AddComponent(const std::string& name, int object, const SourceLine& where) {
    const int component = static_cast<int>(blueprint.components.size());
    blueprint.components.push_back({&ComponentType(name, where), object, {}, where});
    entries[object].components.push_back(component);
    return component;
  }

  // If the named type derives from that of a component already there, the plan changes type
  // instead of gaining a neighbour: with B on the object and D derived from B, naming D leaves one
  // component, a D. This has to happen before settings are made, because they point to members of
  // the plan's type.
  void AddOrRefine(const std::string& name, int object, const SourceLine& where) {
    const TypeInfo& type = ComponentType(name, where);
    for (const int component : entries[object].components) {
      auto& plan = blueprint.components[component];
      if (!type.Is(*plan.type)) continue;
      plan.type = &type;
      return;
    }
    AddComponent(name, object, where);
  }

  int ObjectOf(Link link) const { return link.isComponent ? blueprint.components[link.index].object : link.index; }
  int ParentOf(int object) const { return blueprint.objects[object].parent; }
  std::vector<int> ComponentsOf(Link link) const {
    return link.isComponent ? std::vector{link.index} : entries[link.index].components;
  }

  /// The first of the link's components with such a member, of which `isWanted` holds. "Class.member" picks the class.
  template <class Wanted>
  Member FindMember(Link link, std::string_view name, Wanted isWanted) const {
    const size_t dot = name.rfind('.');
    const TypeInfo* only = dot == name.npos ? &Component::StaticType() : TypeInfo::Find(name.substr(0, dot));
    for (const int component : ComponentsOf(link)) {
      const TypeInfo& type = *blueprint.components[component].type;
      // Without a dot, `npos + 1` is 0 and the whole name is looked up. "Panel.title" looks for
      // `title` on a Panel or a type derived from it, and an unknown class leaves `only` null,
      // which matches nothing.
      const MemberInfo* info = only && type.Is(*only) ? type.FindMember(name.substr(dot + 1)) : nullptr;
      if (info && isWanted(*info)) return {component, info};
    }
    return {};
  }

  // Fields

  void SetFields(const Markup& element, Link link) {
    const int object = ObjectOf(link);
    const auto findField = [&](const std::string& name, const SourceLine& where) {
      const Member member = FindMember(link, name, [](const MemberInfo& info) { return !info.call; });
      if (!member.info) Fail(where, "unknown attribute \"{}\"", name);
      return member;
    };
    for (const auto& attribute : element.attributes) {
      const Member member = findField(attribute.name, attribute.where);
      // `findField` rejects methods but lets signals through. A signal's value is a list of calls
      // divided by semicolons, which become separate bindings.
      if (member.info->connect) {
        for (const auto& call : Split(attribute.value, ";"))
          AddEventBinding(member, std::string(Trim(call)), attribute.where);
      } else {
        Assign(member, ValueOf(attribute.value, object, attribute.where), attribute.where);
      }
    }
    for (auto& [name, value] : RecordsIn(element, object)) {
      const SourceLine& where = std::ranges::find(element.children, name, &Markup::tag)->where;
      const Member member = findField(name, where);
      if (!member.info->set) Fail(where, "\"{}\" is a signal", name);
      Assign(member, std::move(value), where);
    }
  }

  void Assign(Member member, Value value, const SourceLine& where) {
    blueprint.components[member.component].settings.push_back({member.info, std::move(value), where});
  }

  /// A member for each lower-case tag among the children: a record, or a list if the tag is repeated.
  Value::Record RecordsIn(const Markup& element, int object) const {
    Value::Record members;
    for (const Markup& child : element.children) {
      if (!child.IsRecord()) continue;
      Value::Record record = RecordsIn(child, object);
      for (const auto& [name, text, where] : child.attributes) record.push_back({name, ValueOf(text, object, where)});
      // The first element with a tag is stored as a plain record; a second turns it into a list of
      // two, and further ones extend that list.
      const auto earlier = std::ranges::find(members, child.tag, &Value::Member::name);
      earlier == members.end() ? members.push_back({child.tag, record}) : Append(earlier->value, record);
    }
    return members;
  }

  static void Append(Value& list, Value item) {
    Value::List items = list.ToList();
    items.push_back(std::move(item));
    list = std::move(items);
  }

  // References

  Value ValueOf(const std::string& text, int object, const SourceLine& where) const {
    // A doubled sign is an escape: "@@home" is the text "@home".
    if (text.starts_with("@@")) return text.substr(1);
    if (!text.starts_with('@')) return text;
    Value::List links;
    for (const auto& word : Words(text)) {
      const bool wantsChildren = word.ends_with("/*");
      const Link link = Resolve(wantsChildren ? word.substr(0, word.size() - 2) : word, object, where);
      if (wantsChildren) {
        for (const int child : entries[ObjectOf(link)].children) links.emplace_back(Value::Opaque{Link{false, child}});
      } else {
        links.emplace_back(Value::Opaque{link});
      }
    }
    return links.size() == 1 ? links.front() : Value(links);
  }

  Link Resolve(const std::string& reference, int from, const SourceLine& where) const {
    std::optional<Link> link;
    // The first step searches outwards from the object, and later ones search within what the step
    // before found: in "@menu/title", `title` must be on or under the object of `menu`.
    for (const auto& step : Split(reference.substr(1), "/")) {
      link = link ? FindBelow(step, ObjectOf(*link)) : FindNearest(step, from);
      if (!link) break;
    }
    // `ValueOf` checks the sign at the start of the whole text, so a later word may lack it: "@a
    // b" fails here at b.
    if (!link || !reference.starts_with('@')) Fail(where, "nothing answers to {}", reference);
    return *link;
  }

  // Climbs from `from` to the root. At each level a component of the named type on that object
  // comes first, then a name on the object or anywhere under it, so the nearest level wins. Types
  // are not matched on objects beneath.
  std::optional<Link> FindNearest(std::string_view name, int from) const {
    if (name == "self") return Link{false, from};
    const TypeInfo* type = TypeInfo::Find(name);
    for (int object = from; object >= 0; object = ParentOf(object)) {
      for (const int component : entries[object].components) {
        if (type && blueprint.components[component].type->Is(*type)) return Link{true, component};
      }
      if (const auto link = FindBelow(name, object)) return link;
    }
    return std::nullopt;
  }

  // Goes depth first in markup order, beginning with the object's own names, which include those
  // of its components. Among duplicates the first one met is the answer.
  std::optional<Link> FindBelow(std::string_view name, int object) const {
    for (const auto& [candidate, link] : entries[object].names) {
      if (candidate == name) return link;
    }
    for (const int child : entries[object].children) {
      if (const auto link = FindBelow(name, child)) return link;
    }
    return std::nullopt;
  }

  // Ids

  void Bind(const Markup::Attribute& id, Link link) {
    const auto isBindable = [](const MemberInfo& info) { return info.binding != Binding::None; };
    // The nearest object with a bindable field named like the id gets the link, starting with the
    // element's own. If that field is set already, a list grows and another kind fails; the search
    // does not move on to a farther object. An id that matches no field is no error, as references
    // can still use it.
    for (int object = ObjectOf(link); object >= 0; object = ParentOf(object)) {
      const Member member = FindMember({false, object}, id.value, isBindable);
      if (!member.info) continue;
      auto& plan = blueprint.components[member.component];
      const auto earlier = std::ranges::find(plan.settings, member.info, &Blueprint::Setting::field);
      if (earlier == plan.settings.end()) return Assign(member, Value::Opaque{link}, id.where);
      if (member.info->binding == Binding::List) return Append(earlier->value, Value::Opaque{link});
      Fail(id.where, "{}.{} is already bound at line {}", plan.type->Name(), id.value, earlier->where.number);
    }
  }

  static void CheckBound(const Blueprint::ComponentPlan& plan) {
    std::string unbound;
    for (const MemberInfo& member : plan.type->Members()) {
      // Compares addresses, so `member` has to be a reference: a copy would match no setting.
      const bool isSet = std::ranges::find(plan.settings, &member, &Blueprint::Setting::field) != plan.settings.end();
      if (member.binding == Binding::Required && !isSet) unbound += fmt::format(" {}", member.name);
    }
    if (!unbound.empty()) Fail(plan.where, "nothing binds these fields of {}:{}", plan.type->Name(), unbound);
  }

  // Events

  void AddEventBinding(Member signal, const std::string& call, const SourceLine& where) {
    if (call.empty()) return;
    const int object = blueprint.components[signal.component].object;
    const size_t open = call.find('(');
    if (open != call.npos && !call.ends_with(')')) Fail(where, "\"{}\" is not a call", call);
    std::string method = call.substr(0, open);
    // Null means that no list was written, as distinct from an empty one. For `Go(1, 2)` the size
    // is 8 and `open` is 2, so the 4 characters from position 3 are taken: `1, 2`.
    Value arguments =
        open == call.npos ? Value() : ArgumentsOf(call.substr(open + 1, call.size() - open - 2), object, where);

    Value target;
    if (method == "show" || method == "hide") {
      const Link shown = Resolve(call.substr(open + 1, call.size() - open - 2), object, where);
      // A component stands for its object here. `FindMethod` is bypassed because it searches
      // components, and this target is an object.
      target = Value::Opaque{Link{false, ObjectOf(shown)}};
      arguments = Value::List{Value(method == "show")};
      method = "SetActive";
    } else {
      const Member callee = FindMethod(method, object, where);
      // Without a list of its own, the method gets the first of the signal's arguments, which must be enough: a
      // button whose method wants more than a tap gives would fail only when tapped.
      const int given = arguments.IsNull() ? signal.info->parameterCount : static_cast<int>(arguments.ToList().size());
      // With a signal that gives two arguments, a method that takes one is accepted as `Go` but
      // refused as `Go(1, 2)`, since a written list must match exactly.
      if (arguments.IsNull() ? given < callee.info->parameterCount : given != callee.info->parameterCount) {
        Fail(where, "{} takes {} arguments, and {} gives {}", method, callee.info->parameterCount,
             arguments.IsNull() ? std::string(signal.info->name) : "the call", given);
      }
      target = Value::Opaque{Link{true, callee.component}};
      // Drops the prefix that led to the method: `@panel.Close` becomes `Close`.
      method = callee.info->name;
    }

    const int binding = AddComponent("EventBinding", object, where);
    const Value::Record fields = {{"source", Value::Opaque{Link{true, signal.component}}},
                                  {"signal", std::string(signal.info->name)},
                                  {"target", target},
                                  {"method", method},
                                  {"arguments", arguments}};
    for (const auto& [name, value] : fields)
      Assign({binding, EventBinding::StaticType().FindMember(name)}, value, where);
  }

  Value::List ArgumentsOf(const std::string& list, int object, const SourceLine& where) const {
    Value::List arguments;
    for (const auto& piece : Split(list, ",")) {
      const std::string argument(Trim(piece));
      // Quotes keep an argument from being read as a reference, and `''` passes an empty text,
      // where an empty piece is dropped. The size test stops a lone quote from counting as both
      // ends.
      const bool isQuoted = argument.size() >= 2 && argument.starts_with('\'') && argument.ends_with('\'');
      if (argument.empty()) continue;
      arguments.push_back(isQuoted ? argument.substr(1, argument.size() - 2) : ValueOf(argument, object, where));
    }
    return arguments;
  }

  Member FindMethod(const std::string& name, int from, const SourceLine& where) const {
    const auto isMethod = [](const MemberInfo& info) { return info.call != nullptr; };
    Member method;
    // With a reference, the last dot parts it from the method. Otherwise the search climbs from
    // the signal's object through its ancestors and, unlike `FindNearest`, does not look beneath
    // them.
    if (const size_t dot = name.rfind('.'); name.starts_with('@')) {
      method = FindMember(Resolve(name.substr(0, dot), from, where), name.substr(dot + 1), isMethod);
    } else {
      for (int object = from; object >= 0 && !method.info; object = ParentOf(object)) {
        method = FindMember({false, object}, name, isMethod);
      }
    }
    if (!method.info) Fail(where, "no reflected method {} is in reach", name);
    return method;
  }

  Blueprint blueprint;
  std::vector<Entry> entries;
  std::vector<std::pair<const Markup*, Link>> elements;
  // Holds copies, because `Register` removes the attribute from its element.
  std::vector<std::pair<Markup::Attribute, Link>> ids;
};

}  // namespace

Blueprint Blueprint::Compile(Markup root, const std::string& rootName) { return Compiler().Run(root, rootName); }
