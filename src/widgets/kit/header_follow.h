#pragma once

#include "engine/scene/component.h"

class ScrollView;

/// A screen's coloured header, behind the title bar and the top of the page, that goes up with the page as it scrolls,
/// until only the part behind the bar is left: the page then slides under the bar instead of over the header. On a
/// screen that does not scroll it stays put.
///
///     <Surface slot="backdrop" with="HeaderFollow" color="$member-dark" anchor="top" height="620"/>
///
/// With `reaches="@card"` it grows or shrinks, as the page is laid out, to end halfway down that part of the page, so
/// that on a tall screen, where the page spreads its parts, the header still stands behind the top half of the card.
class HeaderFollow : public Component {
 private:
  void LateUpdate() override;
  /// Fits the height to `reaches`, as the page would stand unscrolled.
  void Reach(float scrolled);

  /// The screen's first vertical scroll view, looked for once.
  Ref<ScrollView> page;
  OptionalRef<SceneObject> reaches;
  bool isLookedFor = false;
  Vec2 restPivot{0};

  REFLECTED(HeaderFollow)
};
