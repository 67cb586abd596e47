#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/reflect/type_info.h"

class Component;

/// What re-parenting leaves unchanged: the anchors and offsets, or the place on the screen.
enum class Keep { Local, World };
enum class Search { ActiveOnly, IncludeInactive };

/// What an object asks of a layout group above it. A negative size leaves that axis to the content.
struct LayoutHints {
  Vec2 fixedSize{-1};
  float grow = 0;
  bool isFloating = false;

  bool operator==(const LayoutHints&) const = default;
};

/// A named rectangle in the tree, with components that give it a look and a behaviour.
class SceneObject final : public Object {
 public:
  /// A 100 by 100 object in the middle of `parent`, or of the canvas.
  static Ref<SceneObject> Create(std::string name, const Ref<SceneObject>& parent = nullptr);
  ~SceneObject() override;

  const std::string& Name() const { return name; }
  void SetName(std::string newName) { name = std::move(newName); }
  /// The names from the top of the tree down, joined by "/".
  std::string Path() const;

  // Life

  bool IsActiveSelf() const { return isActiveSelf; }
  /// Active itself, and so is every ancestor.
  bool IsActive() const { return isActive; }
  void SetActive(bool active);
  /// Unlinks and notifies now; the memory is freed at the frame's end.
  void Destroy();
  void DestroyAtEndOfFrame();
  void DestroyChildren();
  /// A deep copy, as the last child of `parent` or beside the original. References into the copied tree are remapped.
  Ref<SceneObject> Clone(const Ref<SceneObject>& parent = nullptr) const;

  // Tree

  Ref<SceneObject> Parent() const { return parent; }
  /// Makes it the last child of `newParent`, or of the canvas.
  void SetParent(const Ref<SceneObject>& newParent, Keep keep = Keep::Local);
  /// True for the object itself too.
  bool IsInside(const Ref<SceneObject>& ancestor) const;
  int ChildCount() const { return static_cast<int>(children.size()); }
  /// Throws when there is no such child.
  Ref<SceneObject> Child(int index) const;
  /// A copy of the list, so the tree may change while it is walked.
  std::vector<Ref<SceneObject>> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// Follows a path of children's names, such as "top/title". Empty when there is none.
  Ref<SceneObject> Find(std::string_view path) const;
  /// The first descendant of that name, depth first.
  Ref<SceneObject> FindDescendant(std::string_view descendantName) const;

  // Components. `T` may also be an interface that components implement, for `FindInterface`.

  template <class T>
  Ref<T> AddComponent() {
    return static_cast<T*>(Attach(std::make_unique<T>()));
  }
  Ref<Component> AddComponentOfType(const TypeInfo& type);
  template <class T>
  Ref<T> GetComponent() const {
    return FindInterface<T>();
  }
  template <class T>
  Ref<T> GetOrAddComponent() {
    const Ref<T> found = GetComponent<T>();
    return found ? found : AddComponent<T>();
  }
  /// On this object or the nearest ancestor that has one.
  template <class T>
  Ref<T> GetComponentInParent() const {
    const Ref<T> found = GetComponent<T>();
    return found || !parent ? found : parent->GetComponentInParent<T>();
  }
  /// On this object and below, depth first. The object itself is searched even when inactive.
  template <class T>
  Ref<T> GetComponentInChildren(Search search = Search::ActiveOnly) const {
    const auto found = Collect(IsA<T>, search, 1);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  }
  template <class T>
  std::vector<Ref<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
    std::vector<Ref<T>> found;
    for (Component* component : Collect(IsA<T>, search, SIZE_MAX)) found.emplace_back(static_cast<T*>(component));
    return found;
  }
  template <class T>
  T* FindInterface() const {
    for (const auto& component : components) {
      if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

  // The rectangle. Anchors are fractions of the parent's rectangle, the pivot a fraction of its own; y points up.

  Vec2 AnchorMin() const { return placement.anchorMin; }
  Vec2 AnchorMax() const { return placement.anchorMax; }
  Vec2 Pivot() const { return placement.pivot; }
  /// The pivot's distance from the anchors.
  Vec2 AnchoredPosition() const { return placement.anchoredPosition; }
  /// The size less the distance between the anchors.
  Vec2 SizeDelta() const { return placement.sizeDelta; }
  /// The bottom left and top right corners' distances from their anchors.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  Vec2 Size() const { return size; }
  /// The rectangle in the object's own space, whose origin is the pivot.
  Rect LocalRect() const { return {-placement.pivot.x * size.x, -placement.pivot.y * size.y, size.x, size.y}; }

  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchorMin(Vec2 min) { SetAnchors(min, AnchorMax()); }
  void SetAnchorMax(Vec2 max) { SetAnchors(AnchorMin(), max); }
  void SetPivot(Vec2 pivot);
  void SetAnchoredPosition(Vec2 position);
  void SetSizeDelta(Vec2 sizeDelta);
  void SetOffsets(Vec2 min, Vec2 max);
  void SetOffsetMin(Vec2 min) { SetOffsets(min, OffsetMax()); }
  void SetOffsetMax(Vec2 max) { SetOffsets(OffsetMin(), max); }
  /// Sets the size whatever the anchors are. Inside a layout group, use `SetFixedSize`.
  void SetSize(Vec2 newSize) { SetSizeDelta(SizeDelta() + newSize - size); }
  void SetWidth(float width) { SetSize({width, size.y}); }
  void SetHeight(float height) { SetSize({size.x, height}); }
  /// Covers the parent exactly.
  void FillParent();

  const LayoutHints& Hints() const { return hints; }
  void SetHints(const LayoutHints& newHints);
  Vec2 FixedSize() const { return hints.fixedSize; }
  void SetFixedSize(Vec2 fixedSize) { SetHints({fixedSize, hints.grow, hints.isFloating}); }

  // Position, rotation and scale. World space is the canvas: origin bottom left.

  /// The pivot's place in the parent's space.
  Vec2 LocalPosition() const;
  void SetLocalPosition(Vec2 position);
  Vec2 Position() const { return WorldMatrix()[3]; }
  void SetPosition(Vec2 position);
  /// Degrees about x, y and z, applied z first, then x, then y. A positive z turns anticlockwise.
  Vec3 LocalEulerAngles() const { return placement.eulerAngles; }
  void SetLocalEulerAngles(Vec3 degrees);
  /// The turn about z alone.
  float Rotation() const { return placement.eulerAngles.z; }
  void SetRotation(float degrees) { SetLocalEulerAngles({Vec2(placement.eulerAngles), degrees}); }
  /// The sum of its own and its ancestors' angles.
  Vec3 WorldEulerAngles() const;
  Vec3 LocalScale() const { return placement.scale; }
  void SetLocalScale(Vec3 scale);
  void SetScale(float uniform) { SetLocalScale(Vec3(uniform)); }
  /// The product of its own and its ancestors' scales.
  Vec3 WorldScale() const;

  const Mat4& WorldMatrix() const;
  Vec2 ToWorld(Vec2 local) const { return WorldMatrix() * Vec4(local, 0, 1); }
  /// The point of the object's plane that is seen at `world`; the origin when the plane is seen edge on.
  Vec2 ToLocal(Vec2 world) const;
  /// Bottom left, top left, top right, bottom right.
  std::array<Vec2, 4> WorldCorners() const;
  /// The upright box around the corners.
  Rect WorldRect() const;
  bool ContainsWorldPoint(Vec2 world) const;

  // For the engine's own walks, during which nothing may change the tree.
  std::span<const std::unique_ptr<SceneObject>> ChildList() const { return children; }
  std::span<const std::unique_ptr<Component>> ComponentList() const { return components; }
  SceneObject* RawParent() const { return parent; }

 private:
  friend class Component;
  friend class Scene;
  friend class Cloner;

  struct Placement {
    Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, anchoredPosition{0}, sizeDelta{100};
    Vec3 eulerAngles{0}, scale{1};
  };

  explicit SceneObject(std::string name);

  template <class T>
  static bool IsA(Component* component) {
    return dynamic_cast<T*>(component) != nullptr;
  }
  std::vector<Component*> Collect(bool (*matches)(Component*), Search search, size_t most) const;
  Component* Attach(std::unique_ptr<Component> component);
  void Adopt(std::unique_ptr<SceneObject> child);
  std::unique_ptr<SceneObject> Unlink();
  void RefreshActive();
  void SpreadActive(std::vector<Ref<Component>>& affected);
  void MarkTreeDestroyed();
  void Notify(void (Component::*event)());
  void Resize(bool pivotMoved = false);
  void Moved();
  Vec2 AnchorReference() const;

  std::string name;
  SceneObject* parent = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children;
  std::vector<std::unique_ptr<Component>> components;
  bool isActiveSelf = true;
  bool isActive = false;
  bool isDying = false;

  Placement placement;
  LayoutHints hints;
  Vec2 size{100};
  mutable Mat4 worldMatrix{1};
  mutable bool isMatrixStale = true;

  REFLECTED(SceneObject)
};
