#pragma once

#include <string>
#include <string_view>

/// What may be typed. A password and a PIN, which is digits only, show as dots and cannot be copied.
enum class ContentType { Standard, Digits, Integer, Decimal, Alphanumeric, Email, Password, Pin };

/// A text being edited, with its caret and selection, and the rules for what it takes. Positions count UTF-16 units
/// and never fall inside a surrogate pair.
class EditBuffer {
 public:
  struct Rules {
    ContentType contentType = ContentType::Standard;
    /// 0 for none.
    int limit = 0;
    bool allowsLineBreaks = false;
  };

  const std::u16string& Units() const { return units; }
  /// Keeps the selection where it was, as far as the new text reaches.
  void Assign(std::u16string_view text);
  /// Replaces the selection with as much of `text` as the rules allow.
  void Insert(std::u16string_view text);
  /// Erases the selection or, without one, the character before (-1) or after (1) the caret.
  void Erase(int direction);

  int Caret() const { return caret; }
  int Anchor() const { return anchor; }
  int SelectionStart() const { return std::min(anchor, caret); }
  int SelectionEnd() const { return std::max(anchor, caret); }
  bool HasSelection() const { return anchor != caret; }
  std::u16string Selection() const { return units.substr(SelectionStart(), SelectionEnd() - SelectionStart()); }
  void Select(int newAnchor, int newCaret);
  /// The position one character before (-1) or after (1) the caret.
  int Beside(int direction) const;

  bool IsSecret() const { return rules.contentType == ContentType::Password || rules.contentType == ContentType::Pin; }

  Rules rules;

 private:
  bool Accepts(char32_t character) const;
  void EraseSelection();
  int Snapped(int position) const;

  std::u16string units;
  int anchor = 0, caret = 0;
};
