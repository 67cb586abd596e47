#pragma once

#include <string>

#include "engine/base/signal.h"

class Text;
class Toggle;

/// The part of `RuntimeTool` that dresses texts and toggles.
namespace RuntimeTool {

/// As `MiscUtils::NumToString`, except that it also writes 0, and that ten is "一十".
std::string NumberToChinese(int number);
/// The width of `message` on one line, in the font, size and style of `text`.
int GetCharactersLen(const std::string& message, const Text& text);
/// Plays the `CommonAnimation` of the toggle's check mark if the toggle is on; `action` follows its end.
void TogSelectAnim(const Ref<Toggle>& toggle, const Callback<>& action = {});

}  // namespace RuntimeTool
