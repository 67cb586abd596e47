/*
 * Adds text and toggle helpers to RuntimeTool, mostly thin layers over MiscUtils, StringUtils and
 * CommonAnimation.
 */
#include "widgets/runtime_tool_display.h"

#include "core/misc_utils.h"
#include "engine/ui/toggle.h"
#include "util/string_utils.h"
#include "widgets/animation/common_animation.h"

namespace RuntimeTool {

std::string NumberToChinese(int number) {
  if (number == 0) return "零";
  const std::string numeral = MiscUtils::NumToString(number);
  // This holds for any numeral that starts with 十, so 十二 becomes 一十二 as well.
  return numeral.starts_with("十") ? "一" + numeral : numeral;
}

int GetCharactersLen(const std::string& message, const Text& text) {
  return StringUtils::GetStringLengthInText(message, text);
}

void TogSelectAnim(const Ref<Toggle>& toggle, const Callback<>& action) {
  const auto animation = toggle ? toggle->GetComponentInChildren<CommonAnimation>(Search::IncludeInactive) : nullptr;
  // Without a toggle or an animation, `action` is not called.
  if (!animation) return;
  animation->lastEndAction = action;
  // Autoplay is kept in step with the toggle, even when nothing is played now.
  animation->isAutoPlay = toggle->IsOn();
  if (toggle->IsOn()) animation->Play();
}

}  // namespace RuntimeTool
