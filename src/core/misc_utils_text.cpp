// MiscUtils: tables, texts, numbers and digests.

#include "core/assets/multilingual_manager.h"
#include "core/misc_utils.h"
#include "engine/base/random.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "util/app_settings.h"
#include "util/json_utils.h"
#include "util/log_utils.h"

namespace MiscUtils {
namespace {

// With `isMultiple` the result is an array of the matching rows; without it, the first matching
// row itself. No match gives a null value in both cases, not an empty array.
Json FindRows(const Json& table, const std::string& value, bool isMultiple,
              const std::function<const Json*(const Json&)>& cellOf) {
  Json found;
  for (const Json& row : table) {
    const Json* cell = cellOf(row);
    // Cells are compared by their text, so `value` can look up numbers too. A null cell matches
    // nothing.
    if (!cell || cell->is_null() || TextForm(*cell) != value) continue;
    if (!isMultiple) return row;
    found.push_back(row);
  }
  return found;
}

}  // namespace

// The index counts in the row's own iteration order. Rows too short for it are skipped, and a
// negative index matches none.
Json MathJsonByIndex(const Json& self, const std::string& value, int columnIndex, bool isMultiple) {
  return FindRows(self, value, isMultiple, [&](const Json& row) {
    return columnIndex >= 0 && columnIndex < std::ssize(row) ? &*std::next(row.begin(), columnIndex) : nullptr;
  });
}

// The key is checked first because `[]` on a constant row cannot add a missing one. An empty table
// is logged, then searched like another, which gives null.
Json MathJsonByIndex(const Json& self, const std::string& value, const std::string& key, bool isMultiple) {
  if (self.empty()) LogUtils::Log("传入的表是空的", true);
  return FindRows(self, value, isMultiple, [&](const Json& row) { return row.contains(key) ? &row[key] : nullptr; });
}

// A repeated key keeps its last value, and an empty list gives an empty object, not null.
Json GetJsonDataByDictionary(const std::vector<std::pair<std::string, std::string>>& dict) {
  Json object = Json::object();
  for (const auto& [key, value] : dict) object[key] = value;
  return object;
}

// Estimates the width from UTF-8 sizes: a Chinese character has 3 bytes and 1 unit, so it counts 1
// + (3 - 1) / 2 = 2, and an ASCII letter counts 1. For "a中" that is 2 + (4 - 2) / 2 = 3.
int GetStringLengthByGBK(const std::string& str) {
  const int units = Utf::Length(str);
  return units + (static_cast<int>(str.size()) - units) / 2;
}

std::string ReduceStringToLength(const std::string& str, int length) {
  if (GetStringLengthByGBK(str) <= length) return str;
  // Below 2 the loop would wait for a negative width, which even an empty text never reaches.
  if (length < 2) return "";
  // A unit counts at least 1, so no more than `length` of them could fit; the loop then drops one
  // at a time to reach `length - 2`. Five Chinese characters, 10 wide, cut to 6 keep two, then the
  // dots.
  std::string kept = Utf::Truncate(str, length);
  while (GetStringLengthByGBK(kept) > length - 2) kept = Utf::Truncate(kept, Utf::Length(kept) - 1);
  return kept + "...";
}

// Only a web address loses its query before the ending is checked; in a local path a `?` is part
// of the name.
bool IsEpub(const std::string& str) {
  const bool isAddress = str.starts_with("http://") || str.starts_with("https://");
  return ToLower(isAddress ? str.substr(0, str.find('?')) : str).ends_with(".epub");
}

// Shortens by the largest unit that fits, and cuts rather than rounds: 12,345 gives 12,345 /
// 10,000 = 1 and 2,345 / 1,000 = 2, so "1.2", the unit's name and "+". Numbers below 1,000,
// negative ones included, stay plain. The `int` overload writes Chinese numerals instead, so the
// argument's type picks the format.
std::string NumToString(int64_t num) {
  constexpr std::pair<int64_t, const char*> kUnits[] = {
      {100'000'000, "31011000170"}, {10'000, "31011000140"}, {1000, "31011000130"}};
  for (const auto& [unit, name] : kUnits) {
    if (num < unit) continue;
    if (num % unit == 0) return Format("{0}{1}", num / unit, Tr(name));
    return Format("{0}.{1}{2}+", num / unit, num % unit / (unit / 10), Tr(name));
  }
  return std::to_string(num);
}

std::string NumToString(int num) {
  constexpr std::array kDigits = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  constexpr std::array kPlaces = {"", "十", "百", "千", "万"};
  // `kPlaces` ends at ten thousands, so a sixth digit would read past it.
  if (num < 0 || num > 99'999) return std::to_string(num);
  std::string numeral;
  // Builds from the last digit forwards. For 105: "五", then "零五", then "一百零五". A run of zeros
  // gives one "零", and zeros at the end give none.
  for (size_t place = 0; num > 0; ++place, num /= 10) {
    if (num % 10 != 0) {
      numeral = kDigits[num % 10] + (kPlaces[place] + numeral);
    } else if (!numeral.empty() && !numeral.starts_with(kDigits[0])) {
      numeral = kDigits[0] + numeral;
    }
  }
  // 10 to 19 drop the leading "一", so 15 is "十五", while 110 keeps it as "一百一十".
  return numeral.starts_with("一十") ? Utf::Substring(numeral, 1) : numeral;
}

// Too few parts throw `std::out_of_range` from `at()`; extra ones are ignored. The other two
// vector readers do the same.
Vec2 StrToV2(const std::string& str, const std::string& separator) {
  const auto parts = Split(str, separator);
  return {ParseFloat(parts.at(0)), ParseFloat(parts.at(1))};
}

Vec3 StrToV3(const std::string& str, const std::string& separator) {
  return {StrToV2(str, separator), ParseFloat(Split(str, separator).at(2))};
}

glm::ivec2 StrToV2Int(const std::string& str, const std::string& separator) {
  const auto parts = Split(str, separator);
  return {ParseInt(parts.at(0)), ParseInt(parts.at(1))};
}

// Channels run from 0 to 255 in the text. With three parts the alpha falls back to 1, so "255,0,0"
// split at commas is opaque red. Another count is logged and gives white.
Color StrToColor(const std::string& str, const std::string& separator) {
  const auto parts = Split(str, separator);
  const auto channel = [&](size_t index) { return index < parts.size() ? ParseFloat(parts[index]) / 255 : 1; };
  if (parts.size() == 3 || parts.size() == 4) return {channel(0), channel(1), channel(2), channel(3)};
  LogUtils::Log("StrToColor 转换失败 = " + str);
  return Color::White();
}

std::string GetRandomString(int length) {
  constexpr std::string_view kLetters = "1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  std::string text(std::max(length, 0), ' ');
  for (char& letter : text) letter = Random::Shared().Pick(kLetters);
  return text;
}

// Signed degrees from -180 to 180, negative when `to` lies counter-clockwise with y up: from (1,
// 0) to (0, 1) is -90.
float VectorAngle(Vec2 from, Vec2 to) {
  return -glm::degrees(std::atan2(from.x * to.y - from.y * to.x, glm::dot(from, to)));
}

std::string MD5Encrypt32Small(const std::string& encryptContent) { return Crypto::Hex(Crypto::Md5(encryptContent)); }
// Empty input gives an empty text here, while `MD5Encrypt32Small` hashes it like other input.
std::string GetMd5Hash(const std::string& input) { return input.empty() ? "" : MD5Encrypt32Small(input); }
std::string GetSha1Hash(const std::string& input) { return input.empty() ? "" : Crypto::Hex(Crypto::Sha1(input)); }

// An empty result means the file could not be read; an empty file still has a digest.
std::string GetMD5HashFromFile(const std::string& fileName) {
  const auto bytes = Files::TryRead(fileName);
  return bytes ? MD5Encrypt32Small(*bytes) : "";
}

std::string EncodeBase64(const std::string& source) { return Crypto::Base64(source); }

// Throws on malformed text rather than returning an empty one, so callers that take outside input
// must catch it.
std::string DecodeBase64ToBytes(const std::string& result) {
  if (auto bytes = Crypto::FromBase64(result)) return std::move(*bytes);
  throw std::invalid_argument("the text is not Base64");
}

std::string AesEncrypt(const std::string& str, const std::string& key) {
  return str.empty() || key.empty() ? "" : Crypto::Base64(Crypto::AesEcbEncrypt(key, str));
}

// Throws if the `rsaModulus` setting is not Base64, but empty content returns before the setting
// is read.
std::string RSAEncrypt(const std::string& content) {
  if (content.empty()) return "";
  return Crypto::Base64(Crypto::RsaEncrypt(DecodeBase64ToBytes(AppSettings::Current().Get("rsaModulus")), content));
}

}  // namespace MiscUtils
