#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/date_time.h"

/// One argument of `Format`.
class FormatArgument {
 public:
  template <class T>
    requires std::integral<T> || std::is_enum_v<T>
  FormatArgument(T integer) : value(static_cast<int64_t>(integer)) {}
  FormatArgument(bool flag) : value(std::string_view(flag ? "True" : "False")) {}
  FormatArgument(float number) : value(number) {}
  FormatArgument(double number) : value(number) {}
  FormatArgument(const char* text) : value(std::string_view(text)) {}
  FormatArgument(std::string_view text) : value(text) {}
  FormatArgument(const std::string& text) : value(std::string_view(text)) {}
  FormatArgument(DateTime time) : value(time) {}

  std::string ToText(std::string_view pattern) const;

 private:
  std::variant<int64_t, float, double, std::string_view, DateTime> value;
};

std::string FormatList(std::string_view format, std::initializer_list<FormatArgument> arguments);

/// Fills "{0}", "{1:F2}" and so on; "{{" is a brace. Throws on a place that has no argument.
///
/// Numbers take `F2`, `N0` (thousands separated), `P0` (per cent), `D2`, `X2`, and pictures such as `00`, `0.#` and
/// `+#;-#`; halves round away from zero. Without a pattern a float has at most 7 significant digits and a double 15.
/// A `DateTime` takes the patterns of its `ToString`.
template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
  return FormatList(format, {arguments...});
}

/// One value: `ToString(0.5f, "P0")` is "50%".
inline std::string ToString(const FormatArgument& value, std::string_view pattern = "") {
  return value.ToText(pattern);
}
