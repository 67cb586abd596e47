#include "widgets/scroll/pager.h"

#include "engine/base/clock.h"
#include "engine/ui/layout.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/screen.h"
#include "widgets/scroll/strip.h"

REFLECT(Pager, Component, content, horizontal, vertical, loopTimeSpace, speed, fillsFrame, phonePageWidth,
        onItemChanged)

namespace {

constexpr float kWrapDistanceInPages = 2;
/// Frame units a second, along the pager, at which a finger that lets go flicks a page on.
constexpr float kFlickSpeed = 1000;

}  // namespace

void Pager::ArrangePages() {
  if (fillsFrame) {
    const float frame = Host()->Size()[PageAxis()];
    // As a page-wide grid does, a canvas wider than a phone's widens a pager wider than a phone's page by as much as it
    // is wider, and its page keeps the width that it has on a phone.
    const float widening = Screen::Size().x - Screen::kReferenceSize.x;
    const bool isWidened = PageAxis() == kHorizontal && phonePageWidth > 0 && widening > 0 && frame > phonePageWidth;
    const float length = isWidened ? std::max(frame - widening, phonePageWidth) : frame;
    for (const auto& page : content->ChildList()) {
      Vec2 size = page->FixedSize();
      size[PageAxis()] = length;
      page->SetFixedSize(size);
    }
    // What the page leaves of the frame goes between the pages, so that one shows at a time, in the middle.
    if (const auto row = content->GetComponent<LinearLayoutGroup>()) {
      if (!authoredGap) authoredGap = row->Gap();
      row->SetGap(*authoredGap + frame - length);
    }
  }
  Layout::Rebuild();
}

void Pager::MoveTo(const Ref<SceneObject>& page, bool isAnimated) {
  LetGo();
  ArrangePages();
  heldPage = page;
  startMovingPosition = content->LocalPosition();
  targetMovingPosition = Strip::CenteringPosition(*page, PageAxis());
  if (isAnimated) {
    glide = Strip::LastingHost().StartRoutine(Glide());
  } else {
    content->SetLocalPosition(targetMovingPosition);
  }
}

void Pager::LetGo() {
  glide.Stop();
  moving = false;
  heldPage = nullptr;
}

Routine Pager::Glide() {
  moving = true;
  for (float t = 0; t < 1;) {
    co_await NextFrame();
    if (!content) break;
    t = speed > 0 ? Clamp01(t + Clock::DeltaTime() * static_cast<float>(speed)) : 1;
    content->SetLocalPosition(Lerp(startMovingPosition, targetMovingPosition, t));
  }
  moving = false;
}

void Pager::LateUpdate() {
  if (!content) return;
  ArrangePages();
  if (!heldPage || !heldPage->IsActive() || heldPage->Parent() != content) return;
  const Vec2 target = Strip::CenteringPosition(*heldPage, PageAxis());
  if (std::exchange(targetMovingPosition, target) != target && !moving) content->SetLocalPosition(target);
}

Vec2 Pager::Movement(const PointerEvent& event) const {
  return (Host()->ToLocal(event.position) - Host()->ToLocal(event.position - event.delta)) * Vec2(horizontal, vertical);
}

float Pager::Forwardness(float movement, int axis) { return axis == kHorizontal ? -movement : movement; }

Ref<SceneObject> Pager::FlickedFrom(const Ref<SceneObject>& page, const PointerEvent& release) const {
  if (!page || page->Parent() != content) return nullptr;
  const Vec2 velocity = Movement({.position = release.position, .delta = release.velocity});
  const float forwardness = Forwardness(velocity[PageAxis()], PageAxis());
  if (std::abs(forwardness) < kFlickSpeed) return nullptr;
  const int step = forwardness > 0 ? 1 : -1;
  for (int index = page->SiblingIndex() + step; index >= 0 && index < content->ChildCount(); index += step) {
    if (content->Child(index)->IsActiveSelf()) return content->Child(index);
  }
  return nullptr;
}

void Pager::Wrap(int axis, float movement) {
  if (movement == 0 || !HasPages()) return;
  const bool movesFirst = (movement < 0) == (axis == kHorizontal);
  const SceneObject& page = *content->Child(movesFirst ? 0 : content->ChildCount() - 1);
  const float behind = Strip::OffsetFromCenter(page)[axis] * glm::sign(movement);
  if (behind > kWrapDistanceInPages * page.Size()[axis]) Strip::Rotate(*content, movesFirst);
}
