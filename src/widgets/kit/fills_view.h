#pragma once

#include "engine/scene/component.h"

/// Keeps a scroll view's content at least as tall as the view, so that on a tall screen the `Spacer`s in the content
/// share the room left over instead of leaving it all below the last part. On a short screen the content scrolls as
/// ever. The kit's `Page` carries it.
///
///     <Area with="ScrollView RectMask FillsView"><Column name="content" anchor="top">…</Column></Area>
class FillsView : public Component {
 private:
  void OnEnable() override { Fit(); }
  void OnStart() override { Fit(); }
  void OnRectChanged() override { Fit(); }
  void Fit() const;

  REFLECTED(FillsView)
};
