/*
 * Keeps a registry of reflected classes and answers lookups of types and members by name. A
 * `TypeInfo` enters itself while it is constructed, which `REFLECT` brings about during static
 * initialisation through `registeredType`. The registry holds bare pointers and views of names, so
 * both must stay valid for as long as lookups are made.
 */
#include "engine/reflect/type_info.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

namespace {

// A local static, since it must exist as soon as the first `TypeInfo` registers, whichever source
// file is initialised first.
std::multimap<std::string_view, const TypeInfo*>& TypesByName() {
  static std::multimap<std::string_view, const TypeInfo*> types;
  return types;
}

std::string_view Unqualified(std::string_view name) { return name.substr(name.rfind(':') + 1); }

}  // namespace

const TypeInfo& Object::StaticType() {
  static const TypeInfo type("Object", nullptr, nullptr, {});
  return type;
}

TypeInfo::TypeInfo(std::string_view qualifiedName, const TypeInfo* base, Factory factory,
                   std::initializer_list<MemberInfo> own)
    : qualifiedName(qualifiedName), name(Unqualified(qualifiedName)), base(base), factory(factory) {
  // Copies the base's list, so the base must be complete by now; `REFLECT` sees to that by calling
  // its `StaticType()` for the argument.
  if (base) members = base->members;
  members.insert(members.end(), own);
  TypesByName().emplace(name, this);
}

std::vector<const TypeInfo*> TypeInfo::All() {
  std::vector<const TypeInfo*> all;
  for (const auto& [name, type] : TypesByName()) all.push_back(type);
  return all;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
  const auto [first, last] = TypesByName().equal_range(Unqualified(name));
  for (auto entry = first; entry != last; ++entry) {
    if (entry->second->qualifiedName == name) return entry->second;
  }
  // Without an exact match, a plain name shared by several classes is ambiguous and gives null.
  return std::distance(first, last) == 1 ? first->second : nullptr;
}

bool TypeInfo::Is(const TypeInfo& other) const { return this == &other || (base && base->Is(other)); }

std::unique_ptr<Object> TypeInfo::Create() const {
  if (!factory) throw std::invalid_argument(fmt::format("{} cannot be made by name", name));
  return std::unique_ptr<Object>(factory());
}

const MemberInfo* TypeInfo::FindMember(std::string_view memberName) const {
  // The exact spelling wins, so that a field `open` and a method `Open` can both be reached.
  const MemberInfo* similar = nullptr;
  // Backwards, so that a class's own member is met before an inherited one of the same name.
  for (auto member = members.rbegin(); member != members.rend(); ++member) {
    if (member->name == memberName) return &*member;
    // A loosely matching method gives way to a field or signal found later in the walk.
    if ((!similar || similar->call) && IsSameName(member->name, memberName)) similar = &*member;
  }
  return similar;
}

bool IsSameName(std::string_view a, std::string_view b) {
  const auto next = [](std::string_view& text) {
    while (text.starts_with('-') || text.starts_with('_')) text.remove_prefix(1);
    if (text.empty()) return 0;
    const int letter = std::tolower(static_cast<unsigned char>(text.front()));
    text.remove_prefix(1);
    return letter;
  };
  for (;;) {
    const int letter = next(a);
    if (letter != next(b)) return false;
    if (letter == 0) return true;
  }
}
