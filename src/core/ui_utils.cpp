#include "core/ui_utils.h"

#include "core/controls/ugui_event_listener.h"
#include "core/eternal_game_object.h"
#include "core/tips/tip_manager.h"
#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/text/format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/capture.h"
#include "engine/ui/image.h"
#include "engine/ui/screen.h"

namespace UIUtils {
namespace {

Routine FadeOut(Ref<SceneObject> target, float seconds) {
  const bool hadGroup = bool(target->GetComponent<CanvasGroup>());
  const auto group = target->GetOrAddComponent<CanvasGroup>();
  group->blocksRaycasts = group->interactable = false;
  while (group && group->Alpha() > 0 && seconds > 0) {
    group->SetAlpha(std::max(group->Alpha() - Clock::DeltaTime() / seconds, 0.f));
    co_await NextFrame();
  }
  if (!group) co_return;
  hadGroup ? group->SetAlpha(1) : group->Remove();
}

Routine DelayDesOrDisObjectAs(Ref<SceneObject> target, float delayTime, bool isDestroy, bool isFadeOut, Callback<> ua) {
  if (isFadeOut && target) {
    co_await FadeOut(target, delayTime);
  } else {
    co_await WaitRealSeconds(delayTime);
  }
  if (target) isDestroy ? target->Destroy() : target->SetActive(false);
  ua();
}

/// `area` is asked at the frame's end, when the layout is done.
Routine Capture(std::function<Rect()> area, Callback<const Picture&> ua) {
  TipManager::Instance()->CloseAllTip();
  co_await EndOfFrame();
  if (ua) ua(PrintScreen(area()));
}

RoutineHost::Started RunNow(const Owner& owner, Action action) {
  Callback<>(owner, std::move(action))();
  return {};
}

}  // namespace

Ref<SceneObject> CreateGameObject(const Ref<SceneObject>& parent, const std::string& name, Vec2 position, Vec3 angle) {
  const auto object = SceneObject::Create(name, parent);
  object->SetLocalPosition(position);
  object->SetLocalEulerAngles(angle);
  return object;
}

void RegisterButton(const std::string& buttonPath, Callback<> action, const Ref<SceneObject>& parent) {
  if (const auto button = parent->Find(buttonPath))
    UGUIEventListener::Get(button)->onClick.Set(action.GetOwner(), Action(action));
}

Ref<Image> AddImage(const Ref<SceneObject>& object, SpritePtr sprite) {
  const auto image = object->GetOrAddComponent<Image>();
  image->SetSprite(std::move(sprite));
  image->SetNativeSize();
  object->SetActive(true);
  return image;
}

void SetAllChildrenActive(const Ref<SceneObject>& parent, bool active) {
  for (const auto& child : parent->Children()) child->SetActive(active);
}

void AttachCanvas(const Ref<SceneObject>& object, int layer) {
  const auto canvas = object->GetOrAddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(layer);
}

void DetachCanvas(const Ref<SceneObject>& object) {
  if (const auto canvas = object->GetComponent<Canvas>()) canvas->Remove();
}

void SetCanvasRaycaster(const Ref<SceneObject>& canvas, bool isEnable) {
  if (const auto own = canvas->GetComponent<Canvas>()) own->receivesPointer = isEnable;
}

Vec2 GetMouseCenterPosInCanvas() { return Service<Input>().PointerPosition() - Screen::Size() / 2.f; }

Rect GetRectInCanvas(const Ref<SceneObject>& canvas, const Ref<SceneObject>& object) {
  const Vec2 min = canvas->ToLocal(object->Position()) + object->LocalRect().Min();
  return Rect::FromCorners(min, min + object->Size());
}

Vec2 AngleToVector2D(float angle) { return {std::cos(glm::radians(angle)), std::sin(glm::radians(angle))}; }

RoutineHost::Started DelayExecuteAction(const Owner& owner, float delayTime, Action ua) {
  return delayTime > 0 ? DelayReal(owner, delayTime, std::move(ua)) : RunNow(owner, std::move(ua));
}

RoutineHost::Started DelayExecuteActionNonRealtime(const Owner& owner, float delayTime, Action ua) {
  return delayTime > 0 ? Delay(owner, delayTime, std::move(ua)) : RunNow(owner, std::move(ua));
}

void DelayDesOrDisObject(const Ref<SceneObject>& target, float delayTime, bool isDestroy, bool isFadeOut,
                         Callback<> ua) {
  EternalGameObject::Instance()->StartRoutine(
      DelayDesOrDisObjectAs(target, delayTime, isDestroy, isFadeOut, std::move(ua)));
}

std::string GetTimeStrToMS(int time) { return Format("{0:D2}:{1:D2}", time / 60, time % 60); }
std::string GetTimeStrToHMS(int time) { return Format("{0:D2}:{1}", time / 3600, GetTimeStrToMS(time % 3600)); }

std::string GetTimeStrToTimeFormat(int time) {
  return Format("{0:D2}时{1:D2}分{2:D2}秒", time / 3600, time % 3600 / 60, time % 60);
}

Picture PrintScreen(const Rect& rect) {
  return CaptureScreen(rect.IsEmpty() ? Rect::FromCorners(Vec2(0), Screen::Size()) : rect);
}

void PrintScreenNextFrame(Callback<const Picture&> ua, const Rect& rect) {
  EternalGameObject::Instance()->StartRoutine(Capture([rect] { return rect; }, std::move(ua)));
}

void PrintScreenLocal(const Ref<SceneObject>& object, Callback<const Picture&> ua, Vec2 border) {
  const auto area = [=] {
    return Rect::FromCorners(object->WorldRect().Min() - border, object->WorldRect().Max() + border);
  };
  EternalGameObject::Instance()->StartRoutine(Capture(area, {object, ua}));
}

}  // namespace UIUtils
