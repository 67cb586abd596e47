#pragma once

// Kinds of UTF-16 unit that paging and pacing tell apart.

inline bool IsLetter(char16_t unit) { return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z'); }
inline bool IsBlank(char16_t unit) {
  return unit <= u' ' || unit == u'\u3000' || unit == u'\u00A0' || unit == u'\uFEFF';
}
