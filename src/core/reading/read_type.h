#pragma once

#include <string>

/// The reading modes. The value is the mode's id in tables and requests.
enum class ReadType {
  NONE,
  RHYTHMICREADING,
  WINDOWREADING,
  LINEREADING,
  HALFREADING,
  CHARACTERSREADING,
  BILATERALREADING,
  CLASSICALREADING
};

/// The mode's name, with which the keys of its stored settings begin.
inline std::string NameOf(ReadType mode) {
  constexpr const char* kNames[] = {"NONE",        "RHYTHMICREADING",   "WINDOWREADING",    "LINEREADING",
                                    "HALFREADING", "CHARACTERSREADING", "BILATERALREADING", "CLASSICALREADING"};
  return kNames[static_cast<int>(mode)];
}
