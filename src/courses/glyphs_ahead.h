#pragma once

#include "engine/scene/scene_object.h"

/// Makes the glyphs of the texts under `root` in a frame that has room for them, so that the frame that shows them
/// has no new glyphs to make. A text that is not shown yet has them made all the same with `Search::IncludeInactive`.
void MakeGlyphsAhead(const Ref<SceneObject>& root, Search search = Search::ActiveOnly);
