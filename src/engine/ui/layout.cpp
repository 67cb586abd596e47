/*
 * Measures what objects ask for and runs the controllers whose answer may have changed. A change
 * marks controllers stale on the object and up through its parents, as far as it can matter, and
 * puts them in one shared queue. Rebuild empties that queue in rounds, outermost objects first,
 * and each controller arranges its width before its height. Arranging may resize other objects and
 * so queue more work, which the next round takes.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/base/service.h"
#include "engine/ui/layout_fitters.h"
#include "engine/ui/layout_group.h"

REFLECT(LayoutController, Component)

namespace {

// Layouts that keep upsetting each other are left for the next frame after this many rounds.
constexpr int kMostRounds = 32;

// Takes the first enabled component that is a `T`, which may be an interface such as
// `LayoutContent`. It asks only about the component, not whether the object is active.
template <class T>
T* FindEnabled(const SceneObject& object) {
  for (const auto& component : object.ComponentList()) {
    if (T* found = component->IsEnabled() ? dynamic_cast<T*>(component.get()) : nullptr) return found;
  }
  return nullptr;
}

bool IsStretched(const SceneObject& object, int axis) {
  return object.AnchorMin()[axis] == 0 && object.AnchorMax()[axis] == 1;
}

int Depth(const SceneObject& object) { return object.RawParent() ? Depth(*object.RawParent()) + 1 : 0; }

// A group decides alone. Content counts if it prefers more than zero; otherwise the largest
// stretched child on each measure decides.
LayoutSize MeasureInside(const SceneObject& object, int axis) {
  if (auto* group = FindEnabled<LayoutGroup>(object)) return group->Measure(axis);
  const auto* content = FindEnabled<LayoutContent>(object);
  LayoutSize size = content ? content->MeasureContent(axis) : LayoutSize{};
  if (size.preferred > 0) return size;
  for (const auto& child : object.ChildList()) {
    if (!child->IsActiveSelf() || child->Hints().isFloating || !IsStretched(*child, axis)) continue;
    const LayoutSize inner = Layout::Measure(*child, axis);
    // A stretched child's size delta is negative by its margins: with -20, a child that wants 100
    // makes its parent ask for 120.
    const float margins = -child->SizeDelta()[axis];
    size.min = std::max(size.min, inner.min + margins);
    size.preferred = std::max(size.preferred, inner.preferred + margins);
  }
  return size;
}

/// Whether the parent's layout or measure takes `object` into account.
bool MattersToParent(const SceneObject& object) {
  const SceneObject* parent = object.RawParent();
  return parent && !object.Hints().isFloating &&
         (IsStretched(object, kHorizontal) || IsStretched(object, kVertical) || FindEnabled<LayoutGroup>(*parent));
}

}  // namespace

/// The controllers that have work to do.
class LayoutQueue {
 public:
  void Add(LayoutController& controller) {
    // The flag keeps a controller from waiting twice. An inactive one stays unflagged, so it can
    // be added once it is enabled.
    if (controller.IsActiveAndEnabled() && !std::exchange(controller.isQueued, true)) waiting.emplace_back(&controller);
  }

  /// Schedules the controllers of one object. False if the change cannot matter further up.
  static bool Invalidate(const SceneObject& object, int fromAxis) {
    bool spreads = true;
    for (const auto& component : object.ComponentList()) {
      auto* controller = dynamic_cast<LayoutController*>(component.get());
      if (!controller) continue;
      controller->Schedule(fromAxis);
      // The loop goes on after a false, because every controller here must still be scheduled. A
      // disabled one cannot stop the spread.
      if (!controller->ForgetMeasure(fromAxis) && controller->IsEnabled()) spreads = false;
    }
    return spreads;
  }

  static void InvalidateUpwards(const SceneObject& changed, int fromAxis) {
    // The result is ignored: the object itself changed, so its parent hears of it whatever its own
    // controllers remember.
    Invalidate(changed, fromAxis);
    for (const SceneObject* object = &changed; MattersToParent(*object);) {
      object = object->RawParent();
      const bool isFixed = object->FixedSize().x >= 0 && object->FixedSize().y >= 0;
      // An object of fixed width and height asks for the same as before, so the change ends there,
      // after its own controllers are scheduled.
      if (!Invalidate(*object, fromAxis) || isFixed) return;
    }
  }

  void Run() {
    // A rebuild asked for from within an arrangement returns at once; the outer loop picks up what
    // was added.
    if (std::exchange(isRunning, true)) return;
    for (int round = 0; round < kMostRounds && !waiting.empty(); ++round) {
      for (const auto& [depth, controller] : TakeOutermostFirst()) {
        // An earlier controller in the same round may have destroyed this one.
        if (!controller) continue;
        // Cleared before arranging, so that the work itself can queue the controller again.
        controller->isQueued = false;
        if (controller->IsActiveAndEnabled()) Guard("layout", [&] { controller->ArrangeIfStale(kVertical); });
      }
    }
    isRunning = false;
  }

  /// How many times a controller has arranged an axis.
  size_t arrangements = 0;

 private:
  using Entry = std::pair<int, Ref<LayoutController>>;

  std::vector<Entry> TakeOutermostFirst() {
    std::vector<Entry> entries;
    for (const auto& controller : std::exchange(waiting, {})) {
      if (controller) entries.emplace_back(Depth(*controller->Host()), controller);
    }
    // Parents go first, so that children arrange within a size already settled for this round.
    std::ranges::sort(entries, {}, &Entry::first);
    return entries;
  }

  std::vector<Ref<LayoutController>> waiting;
  bool isRunning = false;
};

// Later steps overrule earlier ones: fixed size or contents, then the aspect ratio, then the
// `LayoutElement`. A fixed size of 0 counts, and a negative one means none. Raising `preferred` at
// the end lets a minimum win: min 80 with max 50 still prefers 80.
LayoutSize Layout::Measure(const SceneObject& object, int axis) {
  const float fixed = object.FixedSize()[axis];
  LayoutSize size = fixed >= 0 ? LayoutSize{fixed, fixed} : MeasureInside(object, axis);
  size.flexible = std::max(size.flexible, object.Hints().grow);
  if (const auto* aspect = FindEnabled<AspectRatioFitter>(object)) size = aspect->Adjust(size, axis);
  if (const auto* element = FindEnabled<LayoutElement>(object)) size = element->Adjust(size, axis);
  size.preferred = std::max(size.preferred, size.min);
  return size;
}

void Layout::MarkDirty(const SceneObject& object) { LayoutQueue::InvalidateUpwards(object, kHorizontal); }
void Layout::Rebuild() { Service<LayoutQueue>().Run(); }
size_t Layout::Arrangements() { return Service<LayoutQueue>().arrangements; }

void LayoutController::ArrangeIfStale(int axis) {
  if (axis == kVertical) ArrangeIfStale(kHorizontal);
  // Cleared before Arrange, so that a change made during it marks the axis stale again.
  if (!std::exchange(isStale[axis], false)) return;
  ++Service<LayoutQueue>().arrangements;
  Arrange(axis);
}

void LayoutController::Schedule(int fromAxis) {
  // The vertical axis is stale either way, since heights may depend on widths but widths are
  // settled without heights.
  isStale[fromAxis] = isStale[kVertical] = true;
  Service<LayoutQueue>().Add(*this);
}

void LayoutController::ResizeHost(int axis, float length) {
  SceneObject& host = *Host();
  const auto* group = host.RawParent() ? FindEnabled<LayoutGroup>(*host.RawParent()) : nullptr;
  if (group && group->SizesChildren() && !host.Hints().isFloating) return;
  Vec2 sizeDelta = host.SizeDelta();
  const float span = host.AnchorMax()[axis] - host.AnchorMin()[axis];
  // The size delta is what the anchors do not already span. In a parent of 400, a length of 300
  // needs -100 when stretched and 300 when both anchors coincide.
  sizeDelta[axis] = length - (host.RawParent() ? host.RawParent()->Size()[axis] * span : 0);
  host.SetSizeDelta(sizeDelta);
}

void LayoutController::OnRectChanged() {
  // The exchange gives the size known before, so this compares the old width with the present one.
  const bool isWidthNew = std::exchange(knownSize, Host()->Size()).x != Host()->Size().x;
  Schedule(isWidthNew ? kHorizontal : kVertical);
  // Another width may wrap the content to another height.
  if (isWidthNew) LayoutQueue::InvalidateUpwards(*Host(), kVertical);
}
