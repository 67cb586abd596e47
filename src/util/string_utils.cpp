/*
 * Builds small display texts, parses numbers leniently, swaps characters in table and book texts,
 * and places line breaks. The functions keep no state and work on UTF-8 strings, many of them by
 * calling one another. Those that measure or break lines convert to UTF-16 first, so that an index
 * counts code units and not bytes, and convert back once the line feeds are in.
 */
#include "util/string_utils.h"

#include <charconv>

#include "engine/io/crypto.h"
#include "engine/text/regex.h"
#include "engine/text/strings.h"
#include "engine/text/utf.h"
#include "engine/ui/text.h"

namespace StringUtils {
namespace {

// Each pair works on the result of the pairs before it, so their order can matter. In
// `GetTargetStr`, "#$#" becomes "<#", because "#$" is replaced before "$#" is looked for.
std::string ReplaceInTurn(std::string text, std::initializer_list<std::pair<const char*, const char*>> replacements) {
  for (const auto& [from, to] : replacements) text = Replace(text, from, to);
  return text;
}

template <class Unsigned>
Unsigned UnsignedOrZero(const std::string& str) {
  // One leading plus sign is skipped, and the parse must then reach the end of the trimmed text.
  // "12a" and "-5" stop short and give 0. A number too large for the type does reach the end, but
  // `from_chars` leaves `number` untouched, so that gives 0 as well.
  const std::string digits = Trim(str);
  const char* const end = digits.data() + digits.size();
  Unsigned number = 0;
  return std::from_chars(digits.data() + digits.starts_with('+'), end, number).ptr == end ? number : 0;
}

bool HasOnlyDigits(std::string_view text) { return text.find_first_not_of("0123456789") == text.npos; }

float WidthOf(std::u16string_view line, const Text& text) {
  TextStyle style = text.Style();
  // Tags are measured as the plain characters they are written with.
  style.richText = false;
  return MeasureText(line, style).x;
}

/// Inserts a line feed at `index`, or before the run of `marks` that ends there.
std::string InsertString(std::u16string_view marks, std::u16string str, size_t index) {
  while (index >= 2 && (marks.find(str[index - 1]) != marks.npos || Utf::IsTrailSurrogate(str[index]))) --index;
  // The loop has moved `index` back past the marks just before it and off the second half of a
  // surrogate pair. With "（" among the marks, "ab（c" and index 3 give "ab", a line feed, then
  // "（c". It does not step below 1, though an index passed in as 0 stays 0.
  return Utf::ToUtf8(str.insert(index, u"\n"));
}

}  // namespace

std::string GetColor(const std::string& sText, const std::string& sColor) { return "[" + sColor + "]" + sText + "[-]"; }
std::string GetBraceText(const std::string& str) { return "(" + str + ")"; }
std::string GetPerText(const std::string& str) { return str + "%"; }
std::string GetBracketsText(const std::string& sStr) { return "[" + sStr + "]"; }
std::string GetBracketsText(const std::string& sCur, const std::string& sMax) {
  return GetBraceText(GetDivideText(sCur, sMax));
}
std::string GetBracketsText(int sCur, int sMax) { return GetBraceText(GetDivideText(sCur, sMax)); }
std::string GetDivideText(const std::string& sCur, const std::string& sMax) { return sCur + "/" + sMax; }
std::string GetDivideText(int sCur, int sMax) { return GetDivideText(std::to_string(sCur), std::to_string(sMax)); }
std::string GetColonText(const std::string& sPre, const std::string& sStd) { return sPre + ":" + sStd; }

// Values already filled in are searched again for lower numbers: with the parameters "x" and "%1",
// the text "%2" ends up as "x".
std::string FormatString(std::string sTargetStr, const std::vector<std::string>& param) {
  // Last to first, so that "%12" is not taken for "%1".
  for (size_t n = param.size(); n > 0; --n) sTargetStr = Replace(sTargetStr, "%" + std::to_string(n), param[n - 1]);
  return sTargetStr;
}

int StringToInt(const std::string& str) { return str.empty() ? INVALID_INT : TryParseInt(str).value_or(0); }
uint32_t StringToUInt(const std::string& str) { return str.empty() ? INVALID_UINT : UnsignedOrZero<uint32_t>(str); }
int64_t StringToLong(const std::string& str) { return str.empty() ? INVALID_LONG : TryParseLong(str).value_or(0); }
uint64_t StringToULong(const std::string& str) { return str.empty() ? INVALID_ULONG : UnsignedOrZero<uint64_t>(str); }
// Goes through the double parser, so an empty text gives -1 here too.
float StringToFloat(const std::string& str) { return static_cast<float>(StringToDouble(str)); }
double StringToDouble(const std::string& str) { return str.empty() ? INVALID_FLOAT : TryParseDouble(str).value_or(0); }
// Case and outer blanks do not matter, but any other word or number, such as "1", is false.
bool StringToBool(const std::string& str) { return ToLower(Trim(str)) == "true"; }
Vec3 StringToVector3(const std::string& str) {
  const auto parts = Split(str, ",");
  return parts.size() == 3 ? Vec3(ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2])) : Vec3(0);
}

bool IsNumber(const std::string& key) { return !key.empty() && HasOnlyDigits(key); }
bool IsInt(const std::string& value) {
  // The condition serves as the start position: 1 skips a sign, 0 keeps the whole text. An empty
  // text and a lone sign pass, so true does not promise that there is a number to parse.
  return HasOnlyDigits(value.substr(value.starts_with('+') || value.starts_with('-')));
}
bool IsValidTabString(const std::string& str) { return !str.empty() && str != "-1"; }

std::string TransformString(const std::string& str) { return ReplaceInTurn(str, {{"&n", "\n"}, {"&r", " "}}); }
std::string RemoveStringBlankSpace(const std::string& str) { return Regex(R"(\s)").Replace(str, ""); }

std::string GetTargetStr(const std::string& str) {
  // The last pair looks for a backslash followed by the letter n, as typed in a table, not for a
  // real line feed.
  return ReplaceInTurn(str, {{"#$", "<"}, {"$#", ">"}, {" ", "\u00A0"}, {"\\n", "\n"}});
}

std::string GetNewHalf(const std::string& str) {
  // No replacement here is itself replaced by a later pair, so the order of the pairs is free.
  // Keep that in mind when adding one.
  return ReplaceInTurn(str, {{"！", "!"},
                             {"，", ","},
                             {"。", "."},
                             {"；", ";"},
                             {"~", "`"},
                             {"《", "<"},
                             {"》", ">"},
                             {"（", "("},
                             {"）", ")"},
                             {"？", "?"},
                             {"”", "'"},
                             {"｛", "{"},
                             {"｝", "}"},
                             {"“", "\""},
                             {"：", ":"},
                             {"【", "{"},
                             {"】", "}"},
                             {"‘", "'"},
                             {"’", "'"}});
}

std::string MidStrEx(const std::string& sourse, const std::string& startstr, const std::string& endstr) {
  const size_t opening = sourse.find(startstr);
  if (opening == sourse.npos) return "";
  // The search for the end begins after the opening text, so both delimiters may be the same:
  // "a|b|c" with "|" twice gives "b".
  const size_t start = opening + startstr.size(), end = sourse.find(endstr, start);
  return end == sourse.npos ? "" : sourse.substr(start, end - start);
}

std::string GetMd5Str(const std::string& str) { return ToUpper(Crypto::Hex(Crypto::Md5(str))); }
// Encodes the decimal digits as text, not the bytes of the integer: 12 becomes "MTI=".
std::string IntToBase64String(int value) { return Crypto::Base64(std::to_string(value)); }
int Base64StringToInt(const std::string& base64String) {
  // Text that fails to decode is read as "0", while one that decodes to nothing gives
  // `INVALID_INT`.
  return StringToInt(Crypto::FromBase64(base64String).value_or("0"));
}

int GetStringLengthInText(const std::string& str, const Text& text) {
  return RoundToInt(WidthOf(Utf::ToUtf16(str), text));
}

std::string GetTrueLineString(const Text& text, const std::string& strstr) {
  constexpr std::u16string_view kBrackets = u"【】（）()《》", kStops = u"，,。.!！?？";
  const int width = FloorToInt(text.Host()->Size().x);
  // A text that fits on one line is returned as it is, and so is any text when the width is
  // negative.
  if (width < 0 || width >= GetStringLengthInText(strstr, text)) return strstr;

  const std::u16string units = Utf::ToUtf16(strstr);
  float filled = 0;
  for (size_t i = 0; i < units.size(); ++i) {
    const std::u16string_view pair = std::u16string_view(units).substr(i, 2);
    // Strictly less, so a character that would exactly fill the width already counts as too much.
    if (const float advance = WidthOf(pair.substr(0, 1), text); filled + advance < width) {
      filled += advance;
    } else if (i > 0 && pair.find_first_of(kBrackets) != pair.npos) {
      // `i > 0` in both branches keeps `i - 1` from wrapping round. Here the break also moves back
      // in front of brackets that end at that place.
      return InsertString(kBrackets, units, i - 1);
    } else if (i > 0 && pair.find_first_of(kStops) != pair.npos) {
      // Carries text along with the stop, so that it does not start a line. If each character is
      // 10 wide and `text` is 40, "abcd。" overflows at "d", index 3, and breaks at index 2: "ab",
      // then "cd。".
      return InsertString(u"", units, i - 1);
    }
  }
  return strstr;
}

}  // namespace StringUtils

std::vector<int> StringUtility::BuildInsertIndexList(const std::string& str, int maxLen) {
  const std::u16string units = Utf::ToUtf16(str);
  std::vector<int> places;
  // The character that opens a line is not counted, neither the first nor the one at each break,
  // as the count restarts at 0 there. With `maxLen` 2, "abcdefghi" gives the places 3 and 6, so
  // its lines hold three letters.
  for (int place = 1, count = 0; place < std::ssize(units); ++place) {
    count += IsChinese(units[place]) ? 2 : 1;
    // A break that falls inside a surrogate pair is put off. The count is kept, so the next unit
    // that is no trail surrogate takes it.
    if (count <= maxLen || Utf::IsTrailSurrogate(units[place])) continue;
    places.push_back(place);
    count = 0;
  }
  return places;
}

std::string StringUtility::BreakLongString(const std::string& SubjectString, int lineLength) {
  std::u16string units = Utf::ToUtf16(SubjectString);
  // The places refer to the text without breaks, and each line feed already inserted shifts the
  // rest by one: 3 and 6 are inserted at 3 and 7.
  for (int inserted = 0; const int place : BuildInsertIndexList(SubjectString, lineLength))
    units.insert(place + inserted++, u"\n");
  return Utf::ToUtf8(units);
}
