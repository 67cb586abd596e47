/*
 * Measures the lines of a laid-out text and draws a rule under each. DescribeLines takes a
 * snapshot that SetLines reduces to heights for BuildMesh, so after the text's layout changes both
 * must be called again.
 */
#include "reading/modes/multiple_text_position.h"

#include "engine/text/utf.h"
#include "engine/ui/text.h"
#include "reading/characters.h"

REFLECT(MultipleTextPosition, Graphic)

namespace {

constexpr float kRuleThickness = 2, kRuleGapInEms = 0.26f;

}  // namespace

std::vector<UnderlineProperty> DescribeLines(const Text& text) {
  const std::u16string units = Utf::ToUtf16(text.GetText());
  const TextLayout& layout = text.GetLayout();
  std::vector<UnderlineProperty> lines;
  for (const LineRecord& line : layout.lines) {
    TextSpan span{line.start, line.end};
    while (span.Length() > 0 && IsBlank(units[span.start])) ++span.start;
    while (span.Length() > 0 && IsBlank(units[span.end - 1])) --span.end;
    if (span.Length() == 0) continue;
    const auto [left, right] = layout.EdgesOf(span.start, span.end);
    // Centres a box one em high in the line: with top 100, height 60 and font size 40 the bottom
    // is 50, leaving 10 free above and below.
    const float bottom = line.top - (line.height + layout.fontSize) / 2;
    lines.push_back({span, {left, bottom, right - left, layout.fontSize}, line.isRightToLeft});
  }
  return lines;
}

void MultipleTextPosition::SetLines(const std::vector<UnderlineProperty>& lines) {
  heights.clear();
  // The gap grows with the font: a box at 50 that is 40 high puts the rule at 50 - 10.4 = 39.6.
  for (const UnderlineProperty& line : lines) heights.push_back(line.rect.y - line.rect.height * kRuleGapInEms);
  MarkDirty();
}

void MultipleTextPosition::BuildMesh(Mesh& mesh) {
  const Rect box = Host()->LocalRect();
  mesh.Use(nullptr);
  for (const float y : heights) mesh.AddQuad({box.x, y, box.width, kRuleThickness}, color);
}
