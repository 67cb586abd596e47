/*
 * Draws pictures as plain, sliced or partly filled meshes. `Image::BuildMesh` first finds the
 * rectangle that the picture takes, cuts it down to the filled part, and rounds it or sweeps it to
 * an arc; then it adds nine slices or a single piece. `RawImage` does the same for a bare texture,
 * without slices or fill.
 */
#include "engine/ui/image.h"

#include "engine/ui/shapes.h"

REFLECT(PictureGraphic, Graphic, SetNativeSize)
REFLECT(Image, PictureGraphic, sprite, type, preserveAspect, radius, fillMethod, fillOrigin, fillClockwise, fillAmount,
        SetSprite, SetFillAmount)
REFLECT(RawImage, PictureGraphic, texture, uvRect, radius, SetTexture)

namespace {

// Gives the origin's angle in turns, a quarter less for each step of the enum: 0 gives 0.25, 1
// gives 0 and 2 gives -0.25.
float TurnsOf(FillOrigin origin) { return 0.25f * (1 - static_cast<int>(origin)); }

}  // namespace

void PictureGraphic::SetNativeSize() {
  const Vec2 size = NativeSize();
  if (size == Vec2(0)) return;
  // With both anchors at one point, the size delta alone sets the size.
  Host()->SetAnchorMax(Host()->AnchorMin());
  Host()->SetSizeDelta(size);
  Host()->SetFixedSize(size);
}

void PictureGraphic::OnFieldChanged() {
  Graphic::OnFieldChanged();
  if (Host()) Layout::MarkDirty(*Host());
}

void Image::SetSprite(SpritePtr newSprite) {
  // True once a sprite was taken away without another in its place, and still true if null is set
  // again. An image that never had one stays false. It must be worked out before `sprite` is
  // replaced.
  isMissingPicture = !newSprite && (sprite || isMissingPicture);
  ChangePicture(sprite, newSprite);
}

void Image::SetTexture(const TexturePtr& texture) {
  isMissingPicture = false;
  ChangePicture(sprite, texture ? std::make_shared<Sprite>(texture) : nullptr);
}

void Image::SetFill(FillMethod method, FillOrigin origin, bool isClockwise) {
  type = ImageType::Filled;
  fillMethod = method;
  fillOrigin = origin;
  fillClockwise = isClockwise;
  MarkDirty();
}

std::optional<Shape> Image::Silhouette() const {
  if (sprite || type == ImageType::Filled) return std::nullopt;
  return ShapeOf(DrawnRect());
}

void Image::BuildMesh(Mesh& mesh) {
  const Rect whole = DrawnRect(), part = FilledPart(whole);
  const Shape shape = ShapeOf(part);
  if (part.IsEmpty() || shape.arcSweep <= 0) return;

  const bool isShaped = radius != Vec4(0) || shape.arcSweep < 1;
  mesh.Use(SpriteTexture(), isShaped ? std::optional(shape) : std::nullopt);
  if (sprite && type == ImageType::Sliced) {
    AddSlices(mesh, whole);
  } else {
    AddPiece(mesh, isShaped ? CoverOf(shape) : part, whole, color);
  }
}

Rect Image::DrawnRect() const {
  const Rect rect = Host()->LocalRect();
  const Vec2 native = NativeSize();
  if (!preserveAspect || native.x <= 0 || native.y <= 0) return rect;
  // The smaller ratio makes the whole picture fit: 50 by 50 in 200 by 100 is scaled by 2 to 100 by
  // 100. The room left over is shared out by the pivot.
  const Vec2 size = native * std::min(rect.width / native.x, rect.height / native.y);
  const Vec2 corner = -size * Host()->Pivot();
  return Rect::FromCorners(corner, corner + size);
}

Rect Image::FilledPart(const Rect& whole) const {
  if (type != ImageType::Filled || fillMethod == FillMethod::Radial) return whole;
  const int axis = fillMethod == FillMethod::Vertical ? 1 : 0;
  // For a width of 100 filled to 0.3, 70 is missing. It is taken from the left side when filling
  // starts at the right, otherwise from the right side.
  const float missing = whole.Size()[axis] * (1 - Clamp01(fillAmount));
  Vec2 min = whole.Min(), max = whole.Max();
  if (fillOrigin == (axis == 1 ? FillOrigin::Top : FillOrigin::Right)) {
    min[axis] += missing;
  } else {
    max[axis] -= missing;
  }
  return Rect::FromCorners(min, max);
}

Shape Image::ShapeOf(const Rect& rect) const {
  Shape shape = RoundedShape(rect, radius);
  if (type == ImageType::Filled && fillMethod == FillMethod::Radial) {
    shape.arcSweep = Clamp01(fillAmount);
    // An arc that fills clockwise starts its sweep before the origin and ends there: a quarter
    // from 0.25 starts at 0.
    shape.arcStart = TurnsOf(fillOrigin) - (fillClockwise ? shape.arcSweep : 0);
  }
  return shape;
}

void Image::AddSlices(Mesh& mesh, const Rect& rect) const {
  const Insets& border = sprite->Border();
  const Vec2 low(border.left, border.bottom), high(border.right, border.top);
  // Borders that do not fit shrink together.
  const Vec2 fit = rect.Size() / glm::max(low + high, rect.Size());
  const Vec2 points[] = {rect.Min(), rect.Min() + low * fit, rect.Max() - high * fit, rect.Max()};
  const Vec2 uvs[] = {Vec2(0), low / sprite->Size(), 1.f - high / sprite->Size(), Vec2(1)};
  const auto cell = [](const Vec2* lines, int x, int y) {
    return Rect::FromCorners({lines[x].x, lines[y].y}, {lines[x + 1].x, lines[y + 1].y});
  };
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      if (!cell(points, x, y).IsEmpty()) mesh.AddQuad(cell(points, x, y), color, cell(uvs, x, y));
    }
  }
}

void RawImage::BuildMesh(Mesh& mesh) {
  const Rect rect = Host()->LocalRect();
  if (rect.IsEmpty()) return;
  // Without a radius no shape is passed, and the plain rectangle is drawn.
  const auto shape = radius == Vec4(0) ? std::nullopt : std::optional(RoundedShape(rect, radius));
  mesh.Use(texture, shape);
  AddPiece(mesh, shape ? CoverOf(*shape) : rect, rect, color, uvRect);
}
