#include "server/core/fields.h"

#include <zip.h>

#include <algorithm>
#include <optional>

namespace server {
namespace {

constexpr size_t kLongestNickname = 96;
/// As a phone's file system names a file, in bytes.
constexpr size_t kLongestBookName = 255;
constexpr std::chrono::sys_days kFirstBirthday = std::chrono::year(1900) / 1 / 1;

/// The character that begins at `at`, moving past it, or nothing for bytes that are not well-formed UTF-8: a sequence
/// cut short, one longer than it needs to be, a surrogate, or one past the last character.
std::optional<char32_t> NextCharacter(std::string_view text, size_t& at) {
  const auto byte = [&](size_t offset) { return static_cast<unsigned char>(text[at + offset]); };
  const unsigned first = byte(0);
  const int length = first < 0x80             ? 1
                     : (first & 0xE0) == 0xC0 ? 2
                     : (first & 0xF0) == 0xE0 ? 3
                     : (first & 0xF8) == 0xF0 ? 4
                                              : 0;
  if (length == 0 || at + length > text.size()) return std::nullopt;
  char32_t character = length == 1 ? first : first & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    character = character << 6 | (byte(i) & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (character < kLeast[length] || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
    return std::nullopt;
  at += length;
  return character;
}

bool IsControl(char32_t character) {
  constexpr char32_t kLineSeparator = 0x2028, kParagraphSeparator = 0x2029;
  return character < 0x20 || (character >= 0x7F && character <= 0x9F) || character == kLineSeparator ||
         character == kParagraphSeparator;
}

}  // namespace

bool IsOneLineText(std::string_view text, size_t mostBytes) {
  if (text.size() > mostBytes) return false;
  for (size_t at = 0; at < text.size();) {
    const std::optional<char32_t> character = NextCharacter(text, at);
    if (!character || IsControl(*character)) return false;
  }
  return true;
}

bool IsNickname(std::string_view nickname) { return IsOneLineText(nickname, kLongestNickname); }

bool IsBookName(std::string_view name) { return !name.empty() && IsOneLineText(name, kLongestBookName); }

bool IsBirthday(std::chrono::sys_days day, Day today) {
  return day >= kFirstBirthday && day <= std::chrono::sys_days(DateOf(today));
}

bool IsBirthday(int64_t milliseconds, Day today) {
  // Whatever the time zone of the phone that chose it, the day that it names begins within a day of the server's.
  const Time first = std::chrono::sys_time<std::chrono::milliseconds>(kFirstBirthday).time_since_epoch().count();
  return milliseconds >= first - kDay && milliseconds < StartOf(today + 1) + kDay;
}

bool IsBookFile(std::string_view extension, std::string_view bytes) {
  if (extension == ".txt") {
    // UTF-16 and UTF-32 say so by their byte-order marks; UTF-8 and GB18030 only ever write a control as itself.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
        bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
      return true;
    // An old editor's mark of the end of the file.
    constexpr char kEndOfFile = 0x1A;
    if (bytes.ends_with(kEndOfFile)) bytes.remove_suffix(1);
    return std::ranges::none_of(bytes, [](unsigned char byte) {
      const bool isSpace = byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
      return (byte < 0x20 && !isSpace) || byte == 0x7F;
    });
  }
  if (extension == ".epub") {
    // The directory's library holds and reads each entry that it lists, which a bomb lists in hundreds of thousands.
    // Each begins with its own signature, which no entry can begin without, so their count bounds it unread.
    constexpr size_t kMostEntries = 20'000;
    constexpr std::string_view kEntrySignature("PK\1\2", 4);
    size_t entries = 0;
    for (size_t at = bytes.find(kEntrySignature); at != bytes.npos; at = bytes.find(kEntrySignature, at + 1)) {
      if (++entries > kMostEntries) return false;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!archive) {
      if (source) zip_source_free(source);
      return false;
    }
    const bool hasContainer = zip_name_locate(archive, "META-INF/container.xml", 0) >= 0;
    zip_discard(archive);
    return hasContainer;
  }
  return false;
}

}  // namespace server
