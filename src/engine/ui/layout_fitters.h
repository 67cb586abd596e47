#pragma once

#include "engine/ui/layout.h"

/// Overrides what its object asks of a group: `<LayoutElement min-height="144"/>`. A negative value overrides nothing.
class LayoutElement : public Component {
 public:
  void SetMinSize(Vec2 size) { Set(minWidth, minHeight, size); }
  void SetPreferredSize(Vec2 size) { Set(preferredWidth, preferredHeight, size); }
  void SetMaxSize(Vec2 size) { Set(maxWidth, maxHeight, size); }
  void SetFlexibleSize(Vec2 shares) { Set(flexibleWidth, flexibleHeight, shares); }

  LayoutSize Adjust(LayoutSize size, int axis) const;
  void OnFieldChanged() override { Layout::MarkDirty(*Host()); }

 private:
  void OnEnable() override { OnFieldChanged(); }
  void OnDisable() override { OnFieldChanged(); }
  void Set(float& width, float& height, Vec2 size);

  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  /// These cap the preferred size, and what a group stretches or grows the object to.
  float maxWidth = -1, maxHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  REFLECTED(LayoutElement)
};

enum class FitAxes { Height, Width, Both };

/// Gives an object outside any group its preferred size: `<Text with="ContentSizeFitter" fit="both">`.
class ContentSizeFitter : public LayoutController {
 public:
  void SetFit(FitAxes axes);

 private:
  void Arrange(int axis) override;

  FitAxes fit = FitAxes::Height;

  REFLECTED(ContentSizeFitter)
};

enum class AspectMode { WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

/// Keeps an object's width at `aspect` times its height: `<Image with="AspectRatioFitter" aspect="1.5">`.
class AspectRatioFitter : public LayoutController {
 public:
  void SetAspect(float widthOverHeight);
  void SetAspectMode(AspectMode mode);

  /// In a group, the object asks for the length that keeps the ratio.
  LayoutSize Adjust(LayoutSize size, int axis) const;

 private:
  void Arrange(int axis) override;
  void OnRectChanged() override;

  float aspect = 1;
  AspectMode aspectMode = AspectMode::WidthControlsHeight;

  REFLECTED(AspectRatioFitter)
};
