#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

/// What a user would see on the screen now.
namespace ScreenQuery {

struct Sighting {
  Ref<SceneObject> object;
  /// Its box on the canvas, less what masks cut away. Empty for what would have to be scrolled to.
  Rect visible;
};

/// In drawing order, without what is hidden, faded out, off the canvas or under an opaque screen.
std::vector<Sighting> Visible();

/// The topmost visible match; one in view beats one that must be scrolled to. `target` is names joined by "/", each an
/// ancestor of the next; the last may be part of a text in double quotes, and "name[2]" is the third of that name.
Ref<SceneObject> Find(const std::string& target);

/// A line for each visible object in `root`: path, rectangle, text. With `isBrief`, only texts and controls.
std::string Describe(const Ref<SceneObject>& root, bool isBrief);

/// What is wrong with the screen: text outside its box, missing glyphs, raw text ids, controls out of reach.
std::vector<std::string> Audit();

}  // namespace ScreenQuery
