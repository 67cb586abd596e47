/*
 * Lays out a tagged string and draws its glyphs from a shared atlas. The layout and the measured
 * sizes are worked out when first asked for and kept; OnFieldChanged drops them, so a change to
 * the text or its style must end there. Drawing, link lookup and glyph counting read the same
 * layout, which is also renewed when the object's box changes.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/base/service.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"
#include "engine/text/utf.h"
#include "engine/ui/screen.h"

REFLECT(Text, Graphic, text, font, fontSize, bold, align, wrap, overflow, lineHeight, letterSpacing, maxLines,
        minFontSize, richText, scrolls, onTextChanged)

void Text::SetText(std::string_view newText) {
  if (text == newText) return;
  text = newText;
  OnFieldChanged();
  onTextChanged.Invoke();
}

void Text::SetText(std::u16string_view newText) { SetText(Utf::ToUtf8(newText)); }

std::string Text::PlainText() const { return richText ? StripRichText(text) : text; }

TextStyle Text::Style() const {
  return {font, fontSize, bold, align, wrap, overflow, lineHeight, letterSpacing, maxLines, minFontSize, richText};
}

void Text::OnFieldChanged() {
  layout.reset();
  unwrappedSize = wrappedSize = std::nullopt;
  MarkDirty();
  Layout::MarkDirty(*Host());
}

const TextLayout& Text::GetLayout() const {
  const Rect box = Host()->LocalRect();
  // The exchange must come first: were `!layout` tested before it, a first call would not store
  // the box, and the next would lay out again.
  if (std::exchange(layoutBox, box) != box || !layout) layout = LayOutText(Utf::ToUtf16(text), Style(), box);
  return *layout;
}

float Text::PreferredWidth() const {
  if (!unwrappedSize) unwrappedSize = MeasureText(Utf::ToUtf16(text), Style());
  // Rounded up, so that a box of this width is not a fraction too narrow: 80.2 becomes 81.
  return std::ceil(unwrappedSize->x);
}

float Text::PreferredHeight() const {
  const float width = Host()->Size().x;
  // PreferredWidth has to run before `unwrappedSize` is read, because it fills it.
  if (PreferredWidth() <= width && maxLines == 0) return unwrappedSize->y;
  if (!wrappedSize || wrappedSize->x != width) wrappedSize = {width, MeasureText(Utf::ToUtf16(text), Style(), width).y};
  return wrappedSize->y;
}

LayoutSize Text::MeasureContent(int axis) const {
  if (axis == kVertical) return {PreferredHeight(), PreferredHeight()};
  const bool canGiveWay = wrap != TextWrap::None || overflow != TextOverflow::Overflow || minFontSize > 0;
  return {canGiveWay ? 0 : PreferredWidth(), PreferredWidth()};
}

std::optional<std::string> Text::LinkAt(Vec2 world) const {
  const Vec2 point = Host()->ToLocal(world);
  for (const LinkArea& link : GetLayout().links) {
    if (link.rect.Contains(point)) return link.id;
  }
  return std::nullopt;
}

Rect Text::DrawnBounds() { return GetLayout().bounds.Expanded(fontSize / 2); }

Color Text::InkOf(const PlacedGlyph& placed) const {
  // A tag's colour replaces the text's but fades with it: an alpha of 0.5 in both draws at 0.25.
  return placed.color ? placed.color->WithAlpha(placed.color->a * color.a) : color;
}

void Text::BuildMesh(Mesh& mesh) {
  mesh.snapsToPixels = true;
  GlyphAtlas& atlas = Service<GlyphAtlas>();
  const float pixelScale = Screen::PixelScale();
  for (const PlacedGlyph& placed : GetLayout().glyphs) {
    const Color ink = InkOf(placed);
    if (ink.a > 0) atlas.Draw(mesh, *placed.glyph, placed.pen, placed.fontSize, ink, pixelScale);
  }
}

int Text::GlyphsToMake() const {
  const GlyphAtlas& atlas = Service<GlyphAtlas>();
  const float pixelScale = Screen::PixelScale();
  int count = 0;
  for (const PlacedGlyph& placed : GetLayout().glyphs) {
    // Skips the same unseen glyphs as BuildMesh and asks at the same scale, so that the count
    // matches what drawing will need.
    count += InkOf(placed).a > 0 && !atlas.Has(*placed.glyph, placed.pen, placed.fontSize, pixelScale);
  }
  return count;
}
