#pragma once

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

/// A label or a page of text, with the tags `color`, `size`, `b` and `link`. The fields are those of `TextStyle`:
///
///     <Text font-size="34" bold="true" align="center">共<![CDATA[<color=#3CB560>12</color>]]>本</Text>
///     <Text max-lines="2" overflow="ellipsis"/>   <Text wrap="none" min-font-size="28"/>
///
/// Its layout and its preferred sizes can be read at any time, even while it is hidden.
class Text : public Graphic, public LayoutContent {
 public:
  Text() { color = Color::Black(); }

  const std::string& GetText() const { return text; }
  void SetText(std::string_view newText);
  void SetText(std::u16string_view newText);
  /// Without its tags.
  std::string PlainText() const;

  float FontSize() const { return fontSize; }
  void SetFontSize(float size) { Restyle(fontSize, size); }
  FontFamily GetFont() const { return font; }
  void SetFont(FontFamily family) { Restyle(font, family); }
  bool IsBold() const { return bold; }
  void SetBold(bool isBold) { Restyle(bold, isBold); }
  TextAlign GetAlign() const { return align; }
  void SetAlign(TextAlign newAlign) { Restyle(align, newAlign); }
  /// In ems.
  float LineHeight() const { return lineHeight; }
  void SetLineHeight(float ems) { Restyle(lineHeight, ems); }
  void SetLetterSpacing(float units) { Restyle(letterSpacing, units); }
  void SetWrap(TextWrap newWrap) { Restyle(wrap, newWrap); }
  void SetOverflow(TextOverflow newOverflow) { Restyle(overflow, newOverflow); }
  void SetMaxLines(int count) { Restyle(maxLines, count); }
  /// Best fit: lets the text shrink as far as this size; 0 for never.
  void SetMinFontSize(float size) { Restyle(minFontSize, size); }
  /// Switch it off for what users have written.
  void SetRichText(bool readsTags) { Restyle(richText, readsTags); }
  TextStyle Style() const;

  /// In the object's space, for its present size. Valid until the text, its style or its size changes.
  const TextLayout& GetLayout() const;
  /// Without wrapping.
  float PreferredWidth() const;
  /// At its present width.
  float PreferredHeight() const;
  /// The id of the link at a point of the canvas.
  std::optional<std::string> LinkAt(Vec2 world) const;
  bool OverflowsBox() const { return !scrolls && GetLayout().overflows; }
  bool HasMissingGlyph() const { return GetLayout().hasMissingGlyph; }

  LayoutSize MeasureContent(int axis) const override;
  Rect DrawnBounds() override;
  void OnFieldChanged() override;

  Signal<> onTextChanged;
  /// It is meant to be larger than its box, as in an input field or a marquee.
  bool scrolls = false;

 protected:
  void BuildMesh(Mesh& mesh) override;
  int GlyphsToMake() const override;
  void OnEnable() override { Layout::MarkDirty(*Host()); }
  void OnDisable() override { Layout::MarkDirty(*Host()); }

 private:
  /// A glyph's colour as drawn.
  Color InkOf(const PlacedGlyph& placed) const;
  template <class T>
  void Restyle(T& field, T value) {
    if (Change(field, value)) OnFieldChanged();
  }

  std::string text;
  FontFamily font = FontFamily::Sans;
  float fontSize = 40;
  bool bold = false;
  TextAlign align = TextAlign::Left;
  TextWrap wrap = TextWrap::Words;
  TextOverflow overflow = TextOverflow::Overflow;
  float lineHeight = TextStyle::kNaturalLineHeight;
  float letterSpacing = 0;
  int maxLines = 0;
  float minFontSize = 0;
  bool richText = true;

  mutable std::optional<TextLayout> layout;
  mutable Rect layoutBox;
  mutable std::optional<Vec2> unwrappedSize;
  /// The width that was last asked about, and the height at it.
  mutable std::optional<Vec2> wrappedSize;

  REFLECTED(Text)
};
