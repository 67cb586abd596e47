#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"

class Text;

/// Small texts put together, lenient parsers, and clean-ups of book and table texts.
namespace StringUtils {

inline constexpr int INVALID_INT = -1;
inline constexpr uint32_t INVALID_UINT = UINT32_MAX;
inline constexpr int64_t INVALID_LONG = -1;
inline constexpr uint64_t INVALID_ULONG = UINT64_MAX;
inline constexpr float INVALID_FLOAT = -1;

template <class... Texts>
std::string LinkText(const Texts&... strings) {
  return (std::string() + ... + strings);
}
inline std::string AddText(const std::string& str1, const std::string& str2) { return str1 + str2; }
/// "[colour]text[-]"
std::string GetColor(const std::string& sText, const std::string& sColor);
/// "(text)"
std::string GetBraceText(const std::string& str);
/// "text%"
std::string GetPerText(const std::string& str);
/// "[text]"
std::string GetBracketsText(const std::string& sStr);
/// "(3/10)"
std::string GetBracketsText(const std::string& sCur, const std::string& sMax);
std::string GetBracketsText(int sCur, int sMax);
/// "3/10"
std::string GetDivideText(const std::string& sCur, const std::string& sMax);
std::string GetDivideText(int sCur, int sMax);
/// "name:value"
std::string GetColonText(const std::string& sPre, const std::string& sStd);
/// Fills "%1", "%2" and so on.
std::string FormatString(std::string sTargetStr, const std::vector<std::string>& param);

// An empty text gives the invalid value of its kind, and one that does not parse gives 0.
int StringToInt(const std::string& str);
uint32_t StringToUInt(const std::string& str);
int64_t StringToLong(const std::string& str);
uint64_t StringToULong(const std::string& str);
float StringToFloat(const std::string& str);
double StringToDouble(const std::string& str);
bool StringToBool(const std::string& str);
/// From "x,y,z", which throws on what is no number; any other count of parts gives zero.
Vec3 StringToVector3(const std::string& str);

/// Digits only, and at least one.
bool IsNumber(const std::string& key);
/// Perhaps a sign, then any number of digits.
bool IsInt(const std::string& value);
/// Tables leave a cell out with "" or "-1".
bool IsValidTabString(const std::string& str);
/// Whether it is odd.
inline bool EqualsNum(int num) { return num % 2 != 0; }

/// "&n" becomes a line feed and "&r" a space.
std::string TransformString(const std::string& str);
std::string RemoveStringBlankSpace(const std::string& str);
/// Unescapes a table's text ("#$" and "$#" for the brackets of tags, "\n"), and keeps its spaces from breaking.
std::string GetTargetStr(const std::string& str);
/// Folds full-width punctuation to ASCII.
std::string GetNewHalf(const std::string& str);
/// What stands between the first `startstr` and the next `endstr`; empty if either is missing.
std::string MidStrEx(const std::string& sourse, const std::string& startstr, const std::string& endstr);
/// A chapter without its tags, comments, and script, style and object blocks, trimmed; two "&nbsp;" become one
/// full-width space, and other entities stay. It takes linear time on any input.
std::string noHtml(std::string_view str);

/// In upper-case hexadecimal.
std::string GetMd5Str(const std::string& str);
std::string IntToBase64String(int value);
/// 0 if it is not Base64.
int Base64StringToInt(const std::string& base64String);

/// The width of `str` on one line, in the font and size of `text`.
int GetStringLengthInText(const std::string& str, const Text& text);
/// Breaks the line early if it would fill `text` at a bracket, or just before a stop.
std::string GetTrueLineString(const Text& text, const std::string& strstr);

}  // namespace StringUtils

/// Line breaks by a count in which a Chinese character is 2.
namespace StringUtility {

inline bool IsChinese(char16_t c) { return c >= u'\u4E00' && c <= u'\u9FA5'; }
/// The places, in UTF-16 units, at which the count passes `maxLen`. The first character is not counted.
std::vector<int> BuildInsertIndexList(const std::string& str, int maxLen);
std::string BreakLongString(const std::string& SubjectString, int lineLength);

}  // namespace StringUtility
