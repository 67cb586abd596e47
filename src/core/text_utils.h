#pragma once

#include <string>

#include "engine/base/signal.h"

class Text;

/// Counts a number up in a text. `format` takes it at "{0}"; `endAction` runs even if the text has gone.
namespace TextUtils {

/// From 0, in a little under a second.
void NumRollAnimation(const Ref<Text>& text, float num, const std::string& format, Callback<> endAction = {});
/// From `minnum`, in `time` scaled seconds. Without any, the text is left alone.
void NumRollAnimation(const Ref<Text>& text, float num, float time, float minnum, const std::string& format,
                      Callback<> endAction = {});

}  // namespace TextUtils
