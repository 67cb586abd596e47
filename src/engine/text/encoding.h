#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// The encodings that text files come in. GB18030 includes GBK and GB2312.
enum class Encoding { Utf8, Utf16Little, Utf16Big, Utf32Little, Utf32Big, Gb18030 };

/// Whether the bytes are well-formed UTF-8, but for a last character that may be cut off.
bool IsUtf8(std::string_view bytes);
/// By the byte-order mark; without one, UTF-8 if the bytes are that, and else GB18030.
Encoding DetectEncoding(std::string_view bytes);

/// Without the byte-order mark. What is ill-formed reads as U+FFFD.
std::u16string DecodeText(std::string_view bytes, Encoding encoding);
inline std::u16string DecodeText(std::string_view bytes) { return DecodeText(bytes, DetectEncoding(bytes)); }

/// The same for a whole file, which is read a piece at a time: the text is all that it holds at once.
std::u16string DecodeFile(const std::filesystem::path& file);
