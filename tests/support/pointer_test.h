#pragma once

#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "tests/support/engine_test.h"

/// An engine test with a finger.
class PointerTest : public EngineTest {
 protected:
  /// An object that the pointer can hit, at `rect` from its parent's bottom left.
  static Ref<SceneObject> Box(Rect rect, const Ref<SceneObject>& parent = nullptr) {
    const auto box = SceneObject::Create("box", parent);
    box->SetAnchors(Vec2(0), Vec2(0));
    box->SetOffsets(rect.Min(), rect.Max());
    box->SetFixedSize(rect.Size());
    box->AddComponent<Image>();
    return box;
  }
  /// Sets fields as a template would.
  static void Configure(const Ref<Component>& component, const Value::Record& fields) {
    for (const auto& [name, value] : fields) component->GetType().FindMember(name)->set(*component, value);
    component->OnFieldChanged();
  }

  void Press(Vec2 point) { Send(PointerInput::Phase::Down, point); }
  void Release() { Send(PointerInput::Phase::Up, finger); }
  void Tap(Vec2 point) {
    Press(point);
    Release();
  }
  void MoveBy(Vec2 distance, double seconds = 0.2) {
    const Vec2 start = finger;
    const int frames = RoundToInt(seconds * framesPerSecond);
    for (int i = 1; i <= frames; ++i) Send(PointerInput::Phase::Move, start + distance * (1.f * i / frames));
  }
  /// Lets go while moving.
  void Fling(Vec2 from, Vec2 distance, double seconds = 0.2) {
    Press(from);
    MoveBy(distance, seconds);
    Release();
  }
  /// Comes to rest before letting go.
  void Drag(Vec2 from, Vec2 distance) {
    Press(from);
    MoveBy(distance);
    RunSeconds(0.2);
    Release();
  }
  void TurnWheel(Vec2 point, float notches) {
    Service<Input>().Post(WheelInput{point, {0, notches}});
    RunSeconds(1);
  }

 private:
  void Send(PointerInput::Phase phase, Vec2 point) {
    finger = point;
    Service<Input>().Post(PointerInput{phase, point});
    RunFrames();
  }

  Vec2 finger{0};
};
