#pragma once

#include "engine/ui/graphic.h"

/// The caret, the selection and the composition's underline over an input field's text.
class TextMarks : public Graphic {
 public:
  struct Mark {
    Rect rect;
    Color color;

    bool operator==(const Mark&) const = default;
  };

  TextMarks() { raycastTarget = false; }

  void SetMarks(const std::vector<Mark>& newMarks) { Change(marks, newMarks); }

 private:
  void BuildMesh(Mesh& mesh) override {
    for (const Mark& mark : marks) mesh.AddQuad(mark.rect, mark.color);
  }

  std::vector<Mark> marks;
};
