#pragma once

#include "engine/scene/component.h"

class ScrollView;

/// A screen's coloured header, behind the title bar and the top of the page, that goes up with the page as it scrolls,
/// until only the part behind the bar is left: the page then slides under the bar instead of over the header.
///
///     <Surface slot="backdrop" with="HeaderFollow" color="$member-dark" anchor="top" height="620"/>
class HeaderFollow : public Component {
 private:
  void LateUpdate() override;

  /// The screen's first vertical scroll view, looked for once.
  Ref<ScrollView> page;
  bool isLookedFor = false;
  Vec2 restPivot{0};

  REFLECTED(HeaderFollow)
};
