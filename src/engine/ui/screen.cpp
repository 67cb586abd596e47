/*
 * Keeps the canvas's size in units, its scale to real pixels and its safe insets in one `State`
 * service. `Launch` chooses the size and hands it to the scene's root. After that `FitInto`
 * changes only the scale, so a resized window leaves the layout's units alone.
 */
#include "engine/ui/screen.h"

#include "engine/scene/scene.h"

namespace Screen {
namespace {

constexpr float kWidestPhoneAspect = 0.625f;
// This tablet is exactly as slim as the widest phone.
constexpr glm::ivec2 kSlimTablet{1600, 2560};

struct State {
  Vec2 size = kReferenceSize;
  bool isMatchedByHeight = false;
  float pixelScale = 1;
  Insets safeInsets;
};

}  // namespace

Vec2 Size() { return Service<State>().size; }
bool IsMatchedByHeight() { return Service<State>().isMatchedByHeight; }
glm::ivec2 PixelSize() { return glm::max(glm::round(Size() * PixelScale()), 1.f); }
float PixelScale() { return Service<State>().pixelScale; }

Rect SafeArea() {
  const Insets& insets = Service<State>().safeInsets;
  return Rect::FromCorners({insets.left, insets.bottom}, Size() - Vec2(insets.right, insets.top));
}

void SetSafeInsets(Insets insets) { Service<State>().safeInsets = insets; }

void Launch(glm::ivec2 pixels) {
  State& state = Service<State>();
  const Vec2 screen = glm::max(pixels, 1);
  // 1600 / 2560 is exactly 0.625 and so fails the strict comparison, which is why that tablet is
  // named.
  state.isMatchedByHeight = screen.x / screen.y > kWidestPhoneAspect || pixels == kSlimTablet;
  const int axis = state.isMatchedByHeight ? 1 : 0;
  // 1080 x 2340 pixels keep the width and give 1080 x 2340 units; 1600 x 2560 keep the height and
  // give 1200 x 1920.
  state.size = screen * kReferenceSize[axis] / screen[axis];
  Scene::Current().Root()->SetSize(state.size);
  // Comes after the size is stored, because `FitInto` divides by `Size()`.
  FitInto(pixels);
}

void FitInto(glm::ivec2 pixels) {
  const Vec2 scales = Vec2(glm::max(pixels, 1)) / Size();
  // The smaller scale lets the whole canvas fit; the other axis gets the letterbox.
  SetPixelScale(std::min(scales.x, scales.y));
}

void SetPixelScale(float scale) {
  Service<State>().pixelScale = scale;
  Scene::Current().MarkChanged();
}

}  // namespace Screen
