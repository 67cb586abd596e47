#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Keeps empty pieces, so an empty text is one empty piece.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
/// Removes white space, the full-width space included, from both ends.
std::string Trim(std::string_view text);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
inline bool Contains(std::string_view text, std::string_view part) { return text.find(part) != text.npos; }

// These change Latin letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

// The whole text, white space aside, must be a finite number that fits. The plain forms throw when it is not.
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseLong(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
int ParseInt(std::string_view text);
int64_t ParseLong(std::string_view text);
double ParseDouble(std::string_view text);
inline float ParseFloat(std::string_view text) { return static_cast<float>(ParseDouble(text)); }

/// Percent-encodes all but letters, digits and "-._~".
std::string UrlEscape(std::string_view text);
/// Decodes percent escapes. A "+" stays.
std::string UrlUnescape(std::string_view text);
