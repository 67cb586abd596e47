/*
 * Reads members of JSON objects leniently. Each value is first turned into text and then parsed as
 * the wanted type, so the number 5 and the string "5" read alike. A member that is null counts as
 * missing.
 */
#include "util/json_utils.h"

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "util/log_utils.h"

std::string TextForm(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return ToString(value.get<bool>());
  if (value.is_number_float()) return ToString(value.get<double>());
  // Arrays and objects become a mark such as <array>, which does not parse as a number.
  return value.is_number() ? value.dump() : value.is_null() ? "" : Format("<{0}>", value.type_name());
}

std::optional<std::string> FindString(const Json& self, const std::string& key) {
  const auto member = self.find(key);
  return member == self.end() || member->is_null() ? std::nullopt : std::optional(TextForm(*member));
}

std::optional<int> FindInt(const Json& self, const std::string& key) { return TryParseInt(TryGetString(self, key)); }

std::optional<double> FindDouble(const Json& self, const std::string& key) {
  // Commas are dropped as thousands separators: "1,234.5" reads as 1234.5.
  return TryParseDouble(Replace(TryGetString(self, key), ",", ""));
}

// The default replaces a missing or null member, but not an empty string.
std::string TryGetString(const Json& self, const std::string& key, const std::string& defvalue) {
  return FindString(self, key).value_or(defvalue);
}

// Text that is no integer gets the default too.
int TryGetInt(const Json& self, const std::string& key, int defvalue) { return FindInt(self, key).value_or(defvalue); }
float TryGetFloat(const Json& self, const std::string& key, float defvalue) {
  return FindDouble(self, key).value_or(defvalue);
}
double TryGetDouble(const Json& self, const std::string& key, double defvalue) {
  return FindDouble(self, key).value_or(defvalue);
}

bool TryGetBool(const Json& self, const std::string& key, bool defvalue) {
  const std::string word = ToLower(Trim(TryGetString(self, key)));
  // A word other than true or false, such as "yes", gives the default.
  return word == "true" || (word != "false" && defvalue);
}

bool TryGetBoolBy_1_0(const Json& self, const std::string& key, bool defvalue) {
  if (!self.is_object()) return defvalue;
  const std::string text = TryGetString(self, key);
  if (text != "1" && text != "0") LogUtils::LogError("转换失败，数据异常：" + text);
  return text == "1";
}
