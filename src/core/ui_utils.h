#pragma once

#include "engine/media/picture.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Image;

/// Chores of the scene that nearly every screen has.
namespace UIUtils {

Ref<SceneObject> CreateGameObject(const Ref<SceneObject>& parent, const std::string& name, Vec2 position = Vec2(0),
                                  Vec3 angle = Vec3(0));
template <class T>
Ref<T> CreateGameObject(const Ref<SceneObject>& parent, const std::string& name = "") {
  return CreateGameObject(parent, name.empty() ? std::string(T::StaticType().Name()) : name)->AddComponent<T>();
}
/// Replaces the click handler of the child at that path, if there is one.
void RegisterButton(const std::string& buttonPath, Callback<> action, const Ref<SceneObject>& parent);
/// At the sprite's own size.
Ref<Image> AddImage(const Ref<SceneObject>& object, SpritePtr sprite);
inline void DestroyChildren(const Ref<SceneObject>& parent) { parent->DestroyChildren(); }
void SetAllChildrenActive(const Ref<SceneObject>& parent, bool active);

/// Lifts the object above, or below, everything of another layer.
void AttachCanvas(const Ref<SceneObject>& object, int layer);
void DetachCanvas(const Ref<SceneObject>& object);
void SetCanvasRaycaster(const Ref<SceneObject>& canvas, bool isEnable);

Vec2 GetMouseCenterPosInCanvas();
/// The object's rectangle, unscaled, in the space of `canvas`.
Rect GetRectInCanvas(const Ref<SceneObject>& canvas, const Ref<SceneObject>& object);
Vec2 AngleToVector2D(float angle);

/// Runs `ua` after so many real seconds, or at once when there are none, unless `owner` is gone. Stop the result to
/// cancel.
RoutineHost::Started DelayExecuteAction(const Owner& owner, float delayTime, Action ua);
/// The same in scaled time.
RoutineHost::Started DelayExecuteActionNonRealtime(const Owner& owner, float delayTime, Action ua);
/// Destroys or hides `target` after the delay, or after fading it out for that long.
void DelayDesOrDisObject(const Ref<SceneObject>& target, float delayTime, bool isDestroy, bool isFadeOut,
                         Callback<> ua = {});

/// "01:15", "01:02:05" and "01时02分05秒", from seconds: clocks. A time spent is written by `DurationText`.
std::string GetTimeStrToMS(int time);
std::string GetTimeStrToHMS(int time);
std::string GetTimeStrToTimeFormat(int time);

// Pictures of the canvas, without tips. An empty `rect` is all of it.
Picture PrintScreen(const Rect& rect = {});
void PrintScreenNextFrame(Callback<const Picture&> ua, const Rect& rect = {});
void PrintScreenLocal(const Ref<SceneObject>& object, Callback<const Picture&> ua, Vec2 border = Vec2(0));

}  // namespace UIUtils
