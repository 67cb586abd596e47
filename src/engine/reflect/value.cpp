/*
 * Converts run-time values to the types that fields and methods want. Each conversion first looks
 * for the exact alternative in the variant, then tries the other kinds it accepts, often by
 * parsing text, and ends in `ThrowNot` if none fits. `ToNumbers` builds on `ToNumber` for its
 * items, and both it and `ToList` cut text up with `Pieces`.
 */
#include "engine/reflect/value.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

constexpr std::string_view kSpace = " \t\r\n";

/// The pieces between any of the separators, trimmed, without the empty ones.
std::vector<std::string_view> Pieces(std::string_view text, std::string_view separators) {
  // With ";" as separator, "a; b;;c" gives "a", "b" and "c". The pieces are views into `text`,
  // which must outlive them.
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, text.find_first_of(separators));
    // The last piece has no separator after it, so the extra one is capped at what is left.
    text.remove_prefix(std::min(piece.size() + 1, text.size()));
    const size_t first = piece.find_first_not_of(kSpace);
    if (first != piece.npos) pieces.push_back(piece.substr(first, piece.find_last_not_of(kSpace) - first + 1));
  }
  return pieces;
}

template <class Number>
std::optional<Number> Parse(std::string_view text) {
  // The whole text must be a number: "12" parses, but "12px" stops early and gives nothing, as
  // does a number out of range.
  Number number{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

Value::Value() = default;
Value::Value(bool flag) : data(flag) {}
Value::Value(int64_t integer) : data(integer) {}
Value::Value(double number) : data(number) {}
Value::Value(std::string text) : data(std::move(text)) {}
Value::Value(const char* text) : data(std::string(text)) {}
Value::Value(Ref<Object> object) : data(std::move(object)) {}
Value::Value(List list) : data(std::move(list)) {}
Value::Value(Record record) : data(std::move(record)) {}
Value::Value(Opaque opaque) : data(std::move(opaque)) {}
Value::Value(const Value&) = default;
Value::Value(Value&&) noexcept = default;
Value& Value::operator=(const Value&) = default;
Value& Value::operator=(Value&&) noexcept = default;
Value::~Value() = default;

bool Value::ToBool() const {
  if (const auto* flag = If<bool>()) return *flag;
  // Just these two lower-case spellings count; a number such as 1 is not taken for a flag.
  if (const auto* text = If<std::string>(); text && (*text == "true" || *text == "false")) return *text == "true";
  ThrowNot("true or false");
}

int64_t Value::ToInteger() const {
  // Up to 2^53 a double holds each integer exactly; beyond that, neighbouring integers merge. So
  // 3.0 becomes 3, while 3.5, NaN and infinity throw.
  constexpr double kLargestExact = 1LL << 53;
  if (const auto* integer = If<int64_t>()) return *integer;
  if (const auto* number = If<double>();
      number && std::trunc(*number) == *number && std::abs(*number) <= kLargestExact) {
    return static_cast<int64_t>(*number);
  }
  if (const auto* text = If<std::string>()) {
    if (const auto parsed = Parse<int64_t>(*text)) return *parsed;
  }
  ThrowNot("an integer");
}

double Value::ToNumber() const {
  if (const auto* number = If<double>()) return *number;
  if (const auto* integer = If<int64_t>()) return static_cast<double>(*integer);
  if (const auto* text = If<std::string>()) {
    // `std::from_chars` also reads "inf" and "nan", which are turned away here. A value that
    // already holds a double is not checked.
    if (const auto parsed = Parse<double>(*text); parsed && std::isfinite(*parsed)) return *parsed;
  }
  ThrowNot("a number");
}

std::string Value::ToText() const {
  if (const auto* text = If<std::string>()) return *text;
  if (const auto* integer = If<int64_t>()) return fmt::to_string(*integer);
  // Seven significant digits hide the noise of a widened float: 0.1f, about 0.100000001 as a
  // double, is written "0.1".
  if (const auto* number = If<double>()) return fmt::format("{:.7g}", *number);
  ThrowNot("a text");
}

Ref<Object> Value::ToObject() const {
  if (const auto* object = If<Ref<Object>>()) return *object;
  if (IsNull()) return nullptr;
  ThrowNot("an object");
}

Value::List Value::ToList() const {
  if (const auto* list = If<List>()) return *list;
  if (IsNull()) return {};
  const auto* text = If<std::string>();
  // The count and value are spelled out to get a list holding a copy of this value.
  if (!text) return List(1, *this);
  List items;
  for (const std::string_view piece : Pieces(*text, ";")) items.emplace_back(std::string(piece));
  return items;
}

std::vector<float> Value::ToNumbers() const {
  std::vector<float> numbers;
  // Items go through `ToNumber`, so a list may mix numbers and numeric text, but a null or nested
  // list in it throws.
  const auto add = [&](const Value& item) { numbers.push_back(static_cast<float>(item.ToNumber())); };
  if (const auto* text = If<std::string>()) {
    for (const std::string_view piece : Pieces(*text, kSpace)) add(std::string(piece));
  } else if (const auto* list = If<List>()) {
    for (const Value& item : *list) add(item);
  } else {
    add(*this);
  }
  return numbers;
}

// The reference points into this value and must not outlive it.
const Value::Record& Value::ToRecord() const {
  if (const auto* record = If<Record>()) return *record;
  ThrowNot("a record");
}

void Value::ThrowNot(std::string_view expected) const {
  // In the order of the variant's alternatives, since `index()` picks the entry; a new alternative
  // needs its word at the same place.
  constexpr const char* kKinds[] = {"nothing",   "a flag", "an integer", "a number",       "a text",
                                    "an object", "a list", "a record",   "an opaque value"};
  const auto* text = If<std::string>();
  throw std::invalid_argument(text ? fmt::format("\"{}\" is not {}", *text, expected)
                                   : fmt::format("expected {}, not {}", expected, kKinds[data.index()]));
}

// Goes one level deep: `map` gets a nested list whole and must call `MapItems` itself to reach
// inside. Records keep their names and order.
Value MapItems(const Value& value, const std::function<Value(const Value&)>& map) {
  if (const auto* list = value.If<Value::List>()) {
    Value::List items;
    for (const Value& item : *list) items.push_back(map(item));
    return items;
  }
  if (const auto* record = value.If<Value::Record>()) {
    Value::Record members;
    for (const auto& [name, item] : *record) members.push_back({name, map(item)});
    return members;
  }
  return value;
}
