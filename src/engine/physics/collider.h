#pragma once

#include "engine/physics/geometry.h"
#include "engine/scene/component.h"

/// A figure on an object, for point and ray tests and for contacts. Nothing is pushed: code moves the objects.
///
/// Contacts are looked for once a frame, after everything has moved, between enabled colliders on different objects
/// of which at least one has a handler: `<CircleCollider2D on-contact-begin="OnHit"/>`.
class Collider2D : public Component {
 public:
  using Contact = Signal<Ref<Collider2D>>;

  Geometry::Figure WorldFigure() const;
  // These three are in world space.
  Rect Bounds() const { return WorldFigure().Bounds(); }
  bool OverlapPoint(Vec2 point) const { return WorldFigure().Contains(point); }
  /// Zero when they touch or overlap.
  float Distance(const Ref<Collider2D>& other) const { return WorldFigure().DistanceTo(other->WorldFigure()); }

  /// Moves the figure in the object's space.
  Vec2 offset{0};
  /// For a fast body: its contacts are looked for all along its way since the last frame, so that it cannot pass
  /// through a thin collider between two frames. Its way is a straight line from where it was at the last look, so a
  /// body that code puts somewhere else sweeps there too.
  bool continuous = false;
  /// Each gets the other collider. `onContactStay` comes on every later frame of a contact. A contact also ends when
  /// the other is disabled, or destroyed: test the reference.
  Contact onContactBegin, onContactStay, onContactEnd;

 protected:
  /// In the object's space, without the offset.
  virtual Geometry::Figure LocalFigure() const = 0;

 private:
  void OnCreate() override;

  REFLECTED(Collider2D)
};

class BoxCollider2D : public Collider2D {
 public:
  /// Around the pivot. Without one, the box is the object's rectangle.
  std::optional<Vec2> size;

 private:
  Geometry::Figure LocalFigure() const override;

  REFLECTED(BoxCollider2D)
};

class CircleCollider2D : public Collider2D {
 public:
  /// In the object's space. Unless it is set, the circle is the largest that fits the object's rectangle.
  float Radius() const;
  void SetRadius(float newRadius) { radius = newRadius; }

 private:
  Geometry::Figure LocalFigure() const override { return {{Host()->LocalRect().Center()}, false, Radius()}; }

  std::optional<float> radius;

  REFLECTED(CircleCollider2D)
};

/// `<PolygonCollider2D points="-50 -40; 50 -40; 0 60"/>`, from the pivot. It may be concave.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;

 private:
  Geometry::Figure LocalFigure() const override { return {points, true}; }

  REFLECTED(PolygonCollider2D)
};

/// An open line through its points.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;

 private:
  Geometry::Figure LocalFigure() const override { return {points, false}; }

  REFLECTED(EdgeCollider2D)
};

/// Questions about all the enabled colliders, in world space.
namespace Physics2D {

struct Hit {
  Ref<Collider2D> collider;
  Vec2 point;
  float distance;
};

/// The first thing that an endless ray meets.
std::optional<Hit> Raycast(Vec2 origin, Vec2 direction);
std::vector<Ref<Collider2D>> OverlapPoint(Vec2 point);

/// The engine's side: reports this frame's contacts.
void Update();

}  // namespace Physics2D
