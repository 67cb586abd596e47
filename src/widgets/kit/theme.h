/*
 * Gives the interface colours names as compile-time constants that widget code can use directly,
 * as the ranking row does for its place number.
 */
#pragma once

#include "engine/base/math.h"

/// The colours of content/Kit/theme.xml, for code that colours things as it runs. A test keeps the two alike.
namespace Theme {

// A Tint is the pale companion of the colour whose name it extends: 0xDAF7E3 goes with 0x3CB560.
inline constexpr Color kBrand = Color::Rgb(0x3CB560), kBrandTint = Color::Rgb(0xDAF7E3),
                       kBrandInk = Color::Rgb(0x1F7A3B);
inline constexpr Color kPage = Color::Rgb(0xF5F6F8), kField = Color::Rgb(0xF1F3F5), kTrack = Color::Rgb(0xE3E6EA);
inline constexpr Color kInk = Color::Rgb(0x333333), kSecondary = Color::Rgb(0x666666);
inline constexpr Color kHint = Color::Rgb(0x8A9099), kFaint = Color::Rgb(0xC3C8CF);
inline constexpr Color kWrong = Color::Rgb(0xF85053), kWrongTint = Color::Rgb(0xFEE6E6);
inline constexpr Color kWarning = Color::Rgb(0xFF9B20), kWarningTint = Color::Rgb(0xFFF0DB);
inline constexpr Color kReward = Color::Rgb(0xFFC83D), kMember = Color::Rgb(0xD9B36C);
inline constexpr Color kVision = Color::Rgb(0x2F9BE8), kVisionTint = Color::Rgb(0xDCEEFC);
inline constexpr Color kMemory = Color::Rgb(0x8B6CE6), kMemoryTint = Color::Rgb(0xEBE5FB);
// These two abilities borrow existing colours instead of having their own, so a change to kWarning
// or kBrand recolours them as well.
inline constexpr Color kConcentration = kWarning, kConcentrationTint = kWarningTint;
inline constexpr Color kUnderstanding = kBrand, kUnderstandingTint = kBrandTint;

}  // namespace Theme
