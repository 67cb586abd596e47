#pragma once

#include "engine/scene/component.h"

namespace Games::AI {

/// Lets its object drift from one random target to the next. Disabling it puts the object back at its origin.
class Floater : public Component {
 public:
  enum class Space { World, Self };

  Vec2 Current() const;
  void SetCurrent(Vec2 position);
  void SetCurrentToOrigin() { SetCurrent(origin); }
  void SetOriginToCurrent() { origin = Current(); }
  virtual void UpdateTarget() = 0;

  bool floating = true;
  /// Units a second.
  float speed = 0;
  Space space = Space::World;

 protected:
  virtual bool StateValid() const = 0;

  Vec2 origin{0}, target{0};

 private:
  void OnEnable() override;
  void OnDisable() override { SetCurrentToOrigin(); }
  void Update() override;

  REFLECTED(Floater)
};

/// Drifts within a radius of its origin.
class CircleFloater2D : public Floater {
 public:
  void UpdateTarget() override;

  float radius = 0;

 private:
  bool StateValid() const override { return radius > 0; }

  REFLECTED(CircleFloater2D)
};

/// Drifts within a rectangle of its space.
class RectFloater2D : public Floater {
 public:
  void UpdateTarget() override;

  Rect rect;

 private:
  bool StateValid() const override { return rect.width >= 0 && rect.height >= 0 && rect.width + rect.height > 0; }

  REFLECTED(RectFloater2D)
};

}  // namespace Games::AI
