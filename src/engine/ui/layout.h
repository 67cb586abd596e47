#pragma once

#include <limits>

#include "engine/scene/component.h"

// Layout treats both axes alike. An `axis` is one of these, and indexes a `Vec2`.
constexpr int kHorizontal = 0;
constexpr int kVertical = 1;

/// How much room something wants along one axis. It shrinks from `preferred` towards `min` when room is short, and
/// takes spare room in proportion to `flexible`, or stretches, up to `max`.
struct LayoutSize {
  float min = 0, preferred = 0, flexible = 0;
  float max = std::numeric_limits<float>::infinity();
};

/// A component with a natural size, such as a text or a picture. It calls `Layout::MarkDirty` when its content changes
/// and when it is enabled or disabled; it need not when it is resized.
class LayoutContent {
 public:
  /// Widths are settled first, so the vertical answer is for the object's present width.
  virtual LayoutSize MeasureContent(int axis) const = 0;

 protected:
  ~LayoutContent() = default;
};

namespace Layout {

/// What `object` asks of a group. That is its `LayoutElement`, else its fixed size, else what its own group or content
/// needs, else what the children that are stretched over it need.
LayoutSize Measure(const SceneObject& object, int axis);
/// Says that what `object` asks for may have changed. Whatever depends on it is laid out before the frame is drawn.
void MarkDirty(const SceneObject& object);
/// Lays out now everything that is waiting for it, so that sizes and positions can be read.
void Rebuild();
/// How many times a controller has arranged an axis since the engine began: what laying out has cost so far.
size_t Arrangements();

}  // namespace Layout

/// A component that sizes its own object or places its children. It runs only when something it depends on changed.
class LayoutController : public Component {
 public:
  void OnFieldChanged() override { MarkDirty(); }
  /// Call after changing a setting.
  void MarkDirty() { Layout::MarkDirty(*Host()); }

 protected:
  /// Does the work for one axis; the horizontal one is always done first.
  virtual void Arrange(int axis) = 0;
  /// Drops what it remembers of its content's size. False if nothing above can have relied on it.
  virtual bool ForgetMeasure(int /*fromAxis*/) { return true; }

  void ArrangeIfStale(int axis);
  /// Asks for another `Arrange` without troubling anything above.
  void Schedule(int fromAxis);
  /// Resizes the object along `axis`, unless a group above decides that.
  void ResizeHost(int axis, float length);

  void OnEnable() override { MarkDirty(); }
  void OnDisable() override { MarkDirty(); }
  void OnRectChanged() override;
  void OnParentChanged() override { MarkDirty(); }

 private:
  friend class LayoutQueue;

  Vec2 knownSize{0};
  bool isStale[2] = {true, true};
  bool isQueued = false;

  REFLECTED(LayoutController)
};
