#pragma once

#include "engine/scene/scene_object.h"

/// Builds scene objects from XML (docs/templates.md). A fault throws `TemplateError`, with file and line.
namespace Templates {

bool Exists(const std::string& path);
/// A new copy of the template at `path`, named after its file, as the last child of `parent` or of the canvas.
Ref<SceneObject> Instantiate(const std::string& path, const Ref<SceneObject>& parent = nullptr);
/// The same from a text, for tests.
Ref<SceneObject> InstantiateText(std::string_view xml, const Ref<SceneObject>& parent = nullptr);
/// Builds the template without creating its components, and throws it away. A `<Kit>` file is only read.
void Check(const std::string& path);

}  // namespace Templates
