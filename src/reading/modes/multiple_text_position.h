#pragma once

#include "engine/ui/graphic.h"
#include "reading/modes/pacer.h"

class Text;

/// Where one line of a text lies.
struct UnderlineProperty {
  /// Its characters, without the indent and the white space at its end.
  TextSpan span;
  /// Around those characters, one em high, in the text's space.
  Rect rect;
  /// It is read from the right.
  bool isRightToLeft = false;
};

/// The lines of a text without tags, as it is laid out now. Blank lines are left out.
std::vector<UnderlineProperty> DescribeLines(const Text& text);

/// Rules a hairline under each line of a text, as in an exercise book. Its object must coincide with the text's.
class MultipleTextPosition : public Graphic {
 public:
  void SetLines(const std::vector<UnderlineProperty>& lines);

 private:
  void BuildMesh(Mesh& mesh) override;

  std::vector<float> heights;

  REFLECTED(MultipleTextPosition)
};
