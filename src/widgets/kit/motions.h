#pragma once

#include "engine/scene/component.h"

/// Turns its object clockwise for as long as it shows, but for while a dialog covers it.
class Spin : public Component {
 private:
  void Update() override;

  float turnsPerSecond = 1.1f;
  /// Real seconds until it looks again whether it is covered.
  float untilLook = 0;
  /// Real seconds since it last turned: it turns in steps, as often as a turn looks smooth, and is drawn only then.
  float unshown = 0;
  bool isCovered = false;

  REFLECTED(Spin)
};

/// A short movement into place, each time its object is shown.
class Entrance : public Component {
 protected:
  /// From 0 as it appears to 1 in place.
  virtual void Pose(float shown) = 0;

 private:
  void OnEnable() override { StartRoutine(Play()); }
  Routine Play();

  REFLECTED(Entrance)
};

/// Grows into place.
class PopIn : public Entrance {
 private:
  void Pose(float shown) override;

  REFLECTED(PopIn)
};

/// Rises into place by its own height.
class SlideIn : public Entrance {
 private:
  void OnCreate() override { restPivot = Host()->Pivot(); }
  void Pose(float shown) override;

  Vec2 restPivot{0};

  REFLECTED(SlideIn)
};
