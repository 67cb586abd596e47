/*
 * Rolls a number in a text from one value to another with a single routine. The two public
 * functions differ in start value, duration and clock, and both run it on `EternalGameObject`, not
 * on the text's own object.
 */
#include "core/text_utils.h"

#include "core/eternal_game_object.h"
#include "engine/base/clock.h"
#include "engine/text/format.h"
#include "engine/ui/text.h"

namespace {

// 51 frames at 60 a second, and as long at any other rate.
constexpr float kUsualSeconds = 0.85f;

// Arguments are taken by value, because the routine outlives the call that started it.
Routine Roll(Ref<Text> text, float from, float to, float seconds, float (*frameTime)(), std::string format,
             Callback<> endAction) {
  for (float elapsed = 0; elapsed < seconds;) {
    co_await NextFrame();
    elapsed += frameTime();
    // The last step writes `to` itself, so no rounding is left over.
    if (text) text->SetText(Format(format, elapsed < seconds ? Lerp(from, to, elapsed / seconds) : to));
  }
  endAction();
}

}  // namespace

void TextUtils::NumRollAnimation(const Ref<Text>& text, float num, const std::string& format, Callback<> endAction) {
  // Real time: a changed time scale does not affect this one.
  EternalGameObject::Instance()->StartRoutine(
      Roll(text, 0, num, kUsualSeconds, Clock::RealDeltaTime, format, endAction));
}

void TextUtils::NumRollAnimation(const Ref<Text>& text, float num, float time, float minnum, const std::string& format,
                                 Callback<> endAction) {
  EternalGameObject::Instance()->StartRoutine(Roll(text, minnum, num, time, Clock::DeltaTime, format, endAction));
}
