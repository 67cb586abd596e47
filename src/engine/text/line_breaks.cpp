#include "engine/text/line_breaks.h"

#include <unicode/brkiter.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

/// The rules are slow to load and an iterator serves one text at a time, so each thread that asks keeps its own.
icu::BreakIterator& LineBreakRules() {
  thread_local const std::unique_ptr<icu::BreakIterator> rules = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) throw std::runtime_error("Cannot load the line-breaking rules");
    return made;
  }();
  return *rules;
}

}  // namespace

LineBreaks LineBreaks::Around(std::u16string_view text, int offset) {
  const int size = static_cast<int>(text.size());
  if (offset <= 0 || offset >= size) return {std::clamp(offset, 0, size), size};
  // Read in place: the text is not copied.
  const icu::UnicodeString units(false, text.data(), size);
  icu::BreakIterator& rules = LineBreakRules();
  rules.setText(units);
  const int before = rules.isBoundary(offset) ? offset : rules.preceding(offset);
  const int after = rules.following(offset);
  return {std::max(before, 0), after == icu::BreakIterator::DONE ? size : after};
}
