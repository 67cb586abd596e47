/*
 * Stores the reader's font size, switches and places as preferences under keys that carry the
 * user's id. The names and words written here are the stored format, so changing one makes earlier
 * values unreadable, and the getters then give their fallbacks.
 */
#include "reading/page/reading_prefs.h"

#include "core/user_info_model.h"
#include "engine/io/prefs.h"

namespace ReadingPrefs {
namespace {

std::string NameOf(FontSize size) {
  return size == FontSize::SMALL ? "SMALL" : size == FontSize::LARAGE ? "LARAGE" : "STABDARD";
}

// The user's id stands between the setting and the book.
std::string PageKey(const std::string& book) { return Key("CurrentPages") + book; }
std::string OffsetKey(const std::string& book) { return Key("CurrentOffset") + book; }

}  // namespace

std::string Key(const std::string& setting) { return setting + UserInfoModel::Instance()->UserId(); }

FontSize GetFontSize() {
  const std::string stored = Prefs::GetString(Key("FontSizeType"));
  for (const FontSize size : kFontSizes) {
    if (NameOf(size) == stored) return size;
  }
  return FontSize::STABDARD;
}

void SetFontSize(FontSize size) { Prefs::SetString(Key("FontSizeType"), NameOf(size)); }

bool GetSwitch(ReadType mode, const std::string& name, bool fallback) {
  const std::string stored = Prefs::GetString(Key(::NameOf(mode)) + name);
  // A stored "False" beats a true fallback; anything but the two words yields the fallback.
  return stored == "True" || (stored != "False" && fallback);
}

void SetSwitch(ReadType mode, const std::string& name, bool isOn) {
  Prefs::SetString(Key(::NameOf(mode)) + name, isOn ? "True" : "False");
}

Place GetPlace(const std::string& fileName, const std::string& path) {
  // The file name is preferred once it has a page; otherwise the path is tried.
  const std::string& book = Prefs::HasKey(PageKey(fileName)) ? fileName : path;
  return {Prefs::GetInt(PageKey(book)), Prefs::GetInt(OffsetKey(book), -1)};
}

void SetPlace(const std::string& fileName, const std::string& path, Place place) {
  // Both names are written, so neither keeps an outdated place.
  for (const std::string& book : {fileName, path}) {
    Prefs::SetInt(PageKey(book), place.page);
    Prefs::SetInt(OffsetKey(book), place.offset);
  }
}

}  // namespace ReadingPrefs
