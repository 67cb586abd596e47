/*
 * Replaces each tagged id in a text with its wording from the text table, both at start and when a
 * text is set through this class. Setting an id only wraps it in the tags and then goes the same
 * way.
 */
#include "core/assets/multilingual_text.h"

#include "core/assets/multilingual_manager.h"
#include "core/constants/constant_utils.h"

REFLECT(MultilingualText, Text, isAutoConversion, isAutoAdaptedWidth, RefreshContent, SetMultilingualID)

namespace {

constexpr std::string_view kStart = ConstantUtils::MultilingualTagStart, kEnd = ConstantUtils::MultilingualTagEnd;

std::string Converted(std::string_view rest) {
  std::string result;
  for (;;) {
    const size_t start = rest.find(kStart), end = rest.find(kEnd, start);
    // Without a start tag `start` is npos, so the search for the end fails too. An unclosed tag
    // stays as plain text.
    if (end == rest.npos) return result.append(rest);
    result.append(rest.substr(0, start));
    result += Tr(std::string(rest.substr(start + kStart.size(), end - start - kStart.size())));
    rest.remove_prefix(end + kEnd.size());
  }
}

}  // namespace

void MultilingualText::OnStart() {
  if (isAutoConversion) RefreshContent();
}

void MultilingualText::RefreshContent() {
  const std::string converted = Converted(GetText());
  if (converted == GetText()) return;
  // The base's setter, since this class's own would call `RefreshContent` again.
  Text::SetText(converted);
  if (isAutoAdaptedWidth) Host()->SetWidth(PreferredWidth());
}

void MultilingualText::SetText(const std::string& str) {
  Text::SetText(str);
  RefreshContent();
}

void MultilingualText::SetMultilingualID(const std::string& id) {
  SetText(std::string(kStart).append(id).append(kEnd));
}
