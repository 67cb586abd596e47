/*
 * Calls GetMesh on each text found, only for its side effect.
 */
#include "courses/glyphs_ahead.h"

#include "engine/ui/text.h"

void MakeGlyphsAhead(const Ref<SceneObject>& root, Search search) {
  for (const Ref<Text>& text : root->GetComponentsInChildren<Text>(search)) text->GetMesh();
}
