/*
 * Edits a UTF-16 text with a selection between anchor and caret, which are equal when nothing is
 * selected. New text passes through Insert, which checks each character against the rules at the
 * current caret. Select and Beside send positions through Snapped, so that neither a surrogate
 * pair nor a "\r\n" is split.
 */
#include "engine/text/edit_buffer.h"

#include <unicode/utf16.h>

#include <algorithm>

namespace {

// Even without a limit, so that pasting a whole book cannot stall the app.
constexpr int kLongestText = 16000;

bool IsDigit(char32_t character) { return character >= '0' && character <= '9'; }
bool IsAlphanumeric(char32_t character) {
  return IsDigit(character) || (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

}  // namespace

void EditBuffer::Assign(std::u16string_view text) {
  // Both go to 0 before the text is cleared, so that Insert starts with no selection and a valid
  // caret.
  const int oldAnchor = std::exchange(anchor, 0), oldCaret = std::exchange(caret, 0);
  const bool wasAtEnd = oldAnchor == oldCaret && oldCaret == std::ssize(units);
  units.clear();
  Insert(text);
  // A caret at the end stays at the end of the new text. Otherwise the old selection returns,
  // clamped if the text is now shorter.
  if (!wasAtEnd) Select(oldAnchor, oldCaret);
}

void EditBuffer::Insert(std::u16string_view text) {
  EraseSelection();
  for (size_t next = 0; next < text.size();) {
    const size_t start = next;
    char32_t character = 0;
    U16_NEXT(text, next, text.size(), character);
    const int length = next - start;
    // The limit counts UTF-16 units, and a pair that would pass it is left out whole.
    if (std::ssize(units) + length > (rules.limit > 0 ? rules.limit : kLongestText)) break;
    // Only the refused character is skipped: "12a3" becomes "123" in a field for digits.
    if (!Accepts(character)) continue;
    units.insert(caret, text.substr(start, length));
    anchor = caret += length;
  }
}

bool EditBuffer::Accepts(char32_t character) const {
  // Nothing numeric may go in front of a minus sign, not even a second one.
  const bool isBeforeSign = caret == 0 && units.starts_with('-');
  const bool fitsInteger = !isBeforeSign && (IsDigit(character) || (character == '-' && caret == 0));
  switch (rules.contentType) {
    case ContentType::Digits:
    case ContentType::Pin: return IsDigit(character);
    case ContentType::Integer: return fitsInteger;
    case ContentType::Decimal:
      return fitsInteger || (character == '.' && !isBeforeSign && units.find('.') == units.npos);
    case ContentType::Alphanumeric: return IsAlphanumeric(character);
    case ContentType::Email:
      return character > ' ' && character <= '~' && (character != '@' || units.find('@') == units.npos);
    case ContentType::Standard:
    case ContentType::Password: break;
  }
  return character >= ' ' || (rules.allowsLineBreaks && (character == '\n' || character == '\r' || character == '\t'));
}

void EditBuffer::Erase(int direction) {
  // Without a selection, the neighbouring character is selected first and then erased like any
  // other selection.
  if (!HasSelection()) anchor = Beside(direction);
  EraseSelection();
}

void EditBuffer::EraseSelection() {
  units.erase(SelectionStart(), SelectionEnd() - SelectionStart());
  anchor = caret = SelectionStart();
}

void EditBuffer::Select(int newAnchor, int newCaret) {
  anchor = Snapped(newAnchor);
  caret = Snapped(newCaret);
}

int EditBuffer::Beside(int direction) const {
  const int position = Snapped(caret + direction);
  // Before a pair at 0, one step forward lands on 1 and snaps back to 0, so two steps are tried
  // and reach 2. At either end of the text the caret's own position comes back.
  return position == caret ? Snapped(caret + 2 * direction) : position;
}

int EditBuffer::Snapped(int position) const {
  position = std::clamp<int>(position, 0, units.size());
  const bool isInsidePair =
      position > 0 && (U16_IS_TRAIL(units[position]) || (units[position - 1] == '\r' && units[position] == '\n'));
  // Moves back by one, to the start of the pair.
  return position - isInsidePair;
}
