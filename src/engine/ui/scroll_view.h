#pragma once

#include <optional>

#include "engine/input/pointer_event.h"
#include "engine/scene/component.h"

/// What happens at the content's ends: it stretches past them and springs back, stops dead, or goes on.
enum class ScrollMovement { Elastic, Clamped, Unrestricted };

/// Moves its content under a finger or the wheel, and lets it coast. A drag across its direction goes to whatever
/// encloses it. Code may move or resize the content at any time, even during a drag.
class ScrollView : public Component, public DragHandler, public WheelHandler {
 public:
  /// What moves: by default the viewport's first child.
  Ref<SceneObject> Content() const;
  void SetContent(const Ref<SceneObject>& newContent) { content = newContent; }
  /// The frame that the content is seen through: by default this object.
  Ref<SceneObject> Viewport() const { return viewport ? Ref<SceneObject>(viewport) : Host(); }

  bool IsHorizontal() const { return horizontal; }
  bool IsVertical() const { return vertical.value_or(!horizontal); }
  void SetHorizontal(bool scrolls);
  void SetVertical(bool scrolls) { vertical = scrolls; }
  void SetMovement(ScrollMovement newMovement) { movement = newMovement; }

  /// (0, 0) shows the content's bottom left, (1, 1) its top right; beyond them while overscrolled. The setters lay the
  /// content out first, so they can follow straight on filling it.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  void SetHorizontalNormalizedPosition(float position) { SetNormalizedPositionAlong(0, position); }
  void SetVerticalNormalizedPosition(float position) { SetNormalizedPositionAlong(1, position); }
  /// How far the content is pulled past its ends; a positive y is up, past the bottom.
  Vec2 Overscroll() const;
  /// Jumps by the least distance that shows `target`.
  void ScrollIntoView(const Ref<SceneObject>& target);

  /// The content's, in units a second.
  Vec2 Velocity() const { return velocity; }
  void SetVelocity(Vec2 newVelocity) { velocity = newVelocity; }
  void StopMovement() { velocity = wheelTravel = Vec2(0); }
  bool IsDragging() const { return isDragging; }
  bool IsFollowingWheel() const { return wheelTravel != Vec2(0); }

  void OnPotentialDrag(const PointerEvent& event) override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  bool WantsDrag(const PointerEvent& event) const override;
  bool IsFlying() const override;
  void OnWheel(const PointerEvent& event) override;
  bool WantsWheel(const PointerEvent& event) const override;

  /// With the normalised position, at most once a frame, whenever the content has moved or a size has changed.
  Signal<Vec2> onValueChanged;
  /// When a turn of the wheel has run its course.
  Signal<> onWheelEnd;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  /// The content's place in its range, along both axes, in the viewport's units.
  struct Extent {
    /// How far the view's bottom left is from the content's, and how far it can be.
    Vec2 offset{0}, range{0}, viewSize{0};

    Vec2 Overscroll() const { return glm::clamp(offset, Vec2(0), range) - offset; }
    bool operator==(const Extent&) const = default;
  };

  Extent MeasureExtent() const;
  Vec2 ScrollAxes() const { return {IsHorizontal(), IsVertical()}; }
  void MoveContent(Vec2 distance);
  void SetNormalizedPositionAlong(int axis, float position);
  float Coast(int axis, float overscroll, float seconds);
  void FollowWheel(float seconds);
  void ReportChange();

  OptionalRef<SceneObject> content, viewport;
  bool horizontal = false;
  /// By default, whichever `horizontal` is not.
  std::optional<bool> vertical;
  ScrollMovement movement = ScrollMovement::Elastic;
  bool inertia = true;
  /// The share of its speed that is left after coasting for a second.
  float decelerationRate = 0.135f;
  /// Roughly the seconds that the spring takes.
  float elasticity = 0.1f;
  /// How far one notch of the wheel scrolls.
  float wheelStep = 200;

  Vec2 velocity{0};
  /// What the wheel has asked for and the content has not yet moved.
  Vec2 wheelTravel{0};
  bool isDragging = false;
  Extent reported;

  REFLECTED(ScrollView)
};
