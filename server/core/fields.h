#pragma once

// What a user may write into each kind of field that the server keeps and others see: one rule for each kind, which
// every handler that takes such a field asks. A field that breaks its rule is refused with the parameter error.

#include <chrono>
#include <cstdint>
#include <string_view>

#include "server/core/calendar.h"

namespace server {

/// Well-formed UTF-8 of at most `mostBytes`, without a control character: no NUL, no line break, no tab, none of the
/// characters that would draw it over more than one line or hide what follows.
bool IsOneLineText(std::string_view text, size_t mostBytes);

/// A nickname, shown beside the user's scores and comments to everyone.
bool IsNickname(std::string_view nickname);

/// The name of a user's own book, as its file is named.
bool IsBookName(std::string_view name);

/// A day from 1900 to today.
bool IsBirthday(std::chrono::sys_days day, Day today);
/// The same, as the profile gives it: milliseconds since 1970 at the start of that day where the phone is.
bool IsBirthday(int64_t milliseconds, Day today);

/// Whether an uploaded file is a book of the kind that its name says: a text, without the control characters that no
/// text holds, in the encodings that the app reads; or an EPUB, a zip archive with the container of its contents,
/// of no more entries than an illustrated book has. Its time grows with the file's size: call it beside the writer.
bool IsBookFile(std::string_view extension, std::string_view bytes);

}  // namespace server
