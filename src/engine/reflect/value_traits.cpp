/*
 * Translates between `Value` and the engine's own types. Vectors, rectangles, insets and colours
 * are written as lists of numbers and read back through `ToNumbers`, so text such as "1 2", a list
 * or a single number can all serve, provided the count suits the type. Enumerators are matched by
 * name against a spelled-out list, and object references may be resolved through a scene object's
 * components. What does not fit throws.
 */
#include "engine/reflect/value_traits.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <ranges>
#include <stdexcept>

#include "engine/base/demangle.h"
#include "engine/scene/component.h"

namespace {

// The loop variable widens each float to a double, the form in which `Value` stores fractions.
Value ListOf(std::initializer_list<float> numbers) {
  Value::List list;
  for (const double number : numbers) list.emplace_back(number);
  return list;
}

}  // namespace

Value ValueTraits<Value>::To(const Value& item) { return item; }
Value ValueTraits<Value>::From(const Value& value) { return value; }
Value ValueTraits<bool>::To(const bool& item) { return item; }
bool ValueTraits<bool>::From(const Value& value) { return value.ToBool(); }
Value ValueTraits<std::string>::To(const std::string& item) { return item; }
std::string ValueTraits<std::string>::From(const Value& value) { return value.ToText(); }

Value ValueTraits<Vec2>::To(const Vec2& item) { return ListOf({item.x, item.y}); }
Vec2 ValueTraits<Vec2>::From(const Value& value) {
  const auto n = value.ToNumbers();
  if (n.size() != 1 && n.size() != 2) value.ThrowNot("one or two numbers");
  // With one number, front and back are the same element, so "2" gives (2, 2).
  return {n.front(), n.back()};
}

Value ValueTraits<Vec3>::To(const Vec3& item) { return ListOf({item.x, item.y, item.z}); }
Vec3 ValueTraits<Vec3>::From(const Value& value) {
  switch (const auto n = value.ToNumbers(); n.size()) {
    // One number fills all three parts, whereas two leave the third at zero: "5" gives (5, 5, 5),
    // but "3 4" gives (3, 4, 0).
    case 1: return Vec3(n[0]);
    case 2: return {n[0], n[1], 0};
    case 3: return {n[0], n[1], n[2]};
    default: value.ThrowNot("one, two or three numbers");
  }
}

Value ValueTraits<Vec4>::To(const Vec4& item) { return ListOf({item.x, item.y, item.z, item.w}); }
Vec4 ValueTraits<Vec4>::From(const Value& value) {
  const auto n = value.ToNumbers();
  if (n.size() != 1 && n.size() != 4) value.ThrowNot("one or four numbers");
  return n.size() == 1 ? Vec4(n[0]) : Vec4(n[0], n[1], n[2], n[3]);
}

Value ValueTraits<Rect>::To(const Rect& item) { return ListOf({item.x, item.y, item.width, item.height}); }
Rect ValueTraits<Rect>::From(const Value& value) {
  const auto n = value.ToNumbers();
  if (n.size() != 4) value.ThrowNot("four numbers");
  return {n[0], n[1], n[2], n[3]};
}

Value ValueTraits<Insets>::To(const Insets& item) { return ListOf({item.top, item.right, item.bottom, item.left}); }
Insets ValueTraits<Insets>::From(const Value& value) {
  switch (const auto n = value.ToNumbers(); n.size()) {
    case 1: return {n[0], n[0], n[0], n[0]};
    // Two numbers alternate: "4 8" becomes 4, 8, 4, 8. Three are refused.
    case 2: return {n[0], n[1], n[0], n[1]};
    case 4: return {n[0], n[1], n[2], n[3]};
    default: value.ThrowNot("one, two or four numbers");
  }
}

Value ValueTraits<Color>::To(const Color& item) { return ListOf({item.r, item.g, item.b, item.a}); }
Color ValueTraits<Color>::From(const Value& value) {
  if (const auto* text = value.If<std::string>()) {
    // Text is split at the first slash: the colour stands before it and the alpha after it, so an
    // ending of "/0.5" gives an alpha of 0.5. Text never falls through to the numbers below, so "1
    // 0 0" is left to `Color::Parse`.
    const size_t slash = text->find('/');
    const auto color = Color::Parse(text->substr(0, slash));
    if (!color) value.ThrowNot("a colour");
    return slash == text->npos ? *color : color->WithAlpha(FromValue<float>(text->substr(slash + 1)));
  }
  const auto n = value.ToNumbers();
  if (n.size() != 3 && n.size() != 4) value.ThrowNot("a colour");
  // Three numbers make an opaque colour.
  return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1};
}

int64_t detail::EnumeratorFrom(const Value& value, std::string_view spelled) {
  const auto* text = value.If<std::string>();
  // Text of digits and minus signs is read as the number itself, and so is a value that is not
  // text; neither is checked against the known enumerators.
  if (!text || text->find_first_not_of("-0123456789") == text->npos) return value.ToInteger();

  // `spelled` ends in "<Kind::First, Kind::Second, (Kind)2, ...>]".
  spelled.remove_prefix(spelled.find('<') + 1);
  // Drops the closing ">]", leaving just the entries and their commas.
  spelled.remove_suffix(2);
  std::vector<std::string_view> names;
  // An entry's position is its enumerator's value, so the list must run from 0 without gaps. In
  // the example above, "second" fails against `First` at 0 and matches at 1.
  for (int64_t number = 0; !spelled.empty(); ++number) {
    const std::string_view entry = spelled.substr(0, spelled.find(','));
    spelled.remove_prefix(std::min(entry.size() + 1, spelled.size()));
    // Cuts after the last colon, space or bracket: " Kind::Second" leaves "Second", and "(Kind)2"
    // leaves "2". A leading digit marks a value without an enumerator, which is passed over but
    // still counted.
    const std::string_view name = entry.substr(entry.find_last_of(": )") + 1);
    if (std::isdigit(static_cast<unsigned char>(name.front()))) continue;
    if (IsSameName(name, *text)) return number;
    names.push_back(name);
  }
  value.ThrowNot(fmt::format("one of {}", fmt::join(names, ", ")));
}

// Null passes through, and an object that fits is taken as it is. Otherwise the search widens to
// the scene object, which is the host if a component was given, and then to its components, where
// the first that fits wins. So a component can stand for a sibling on the same host.
Object* detail::ReferenceFrom(const Value& value, bool (*fits)(Object*), const std::type_info& wanted) {
  const Ref<Object> object = value.ToObject();
  if (!object || fits(object.Get())) return object.Get();

  const auto component = object.As<Component>();
  const Ref<SceneObject> host = component ? component->Host() : object.As<SceneObject>();
  // Neither a component nor a scene object, so there is nowhere else to look.
  if (!host) value.ThrowNot(Demangled(wanted));
  if (fits(host.Get())) return host.Get();
  for (const auto& candidate : host->ComponentList()) {
    if (fits(candidate.get())) return candidate.get();
  }
  throw std::invalid_argument(fmt::format("\"{}\" has no {}", host->Name(), Demangled(wanted)));
}

void detail::ThrowUnknownMember(std::string_view name) {
  throw std::invalid_argument(fmt::format("unknown attribute \"{}\"", name));
}
