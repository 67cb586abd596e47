#pragma once

#include <string>

#include "core/reading/read_type.h"

enum class FontSize { SMALL = 40, STABDARD = 50, LARAGE = 72 };

/// What the reading page remembers for the signed-in user. A stored value that cannot be read counts as absent.
namespace ReadingPrefs {

inline constexpr FontSize kFontSizes[] = {FontSize::SMALL, FontSize::STABDARD, FontSize::LARAGE};

/// The user's own key for a setting.
std::string Key(const std::string& setting);

FontSize GetFontSize();
void SetFontSize(FontSize size);
/// A mode's own switch: "TurnPage" or "ActiveAll".
bool GetSwitch(ReadType mode, const std::string& name, bool fallback);
void SetSwitch(ReadType mode, const std::string& name, bool isOn);

/// Where the reader is in a book. The page is right only for the font that it was stored under; the offset always is.
struct Place {
  int page = 0;
  /// Negative if only the page is known.
  int offset = -1;
};
Place GetPlace(const std::string& fileName, const std::string& path);
void SetPlace(const std::string& fileName, const std::string& path, Place place);

}  // namespace ReadingPrefs
