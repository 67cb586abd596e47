#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };
/// Where a fill begins. A linear fill that is given a side of the other axis begins at the left or the bottom.
enum class FillOrigin { Top, Right, Bottom, Left };

/// A graphic that shows a picture, and in a layout asks for that picture's size.
class PictureGraphic : public Graphic, public LayoutContent {
 public:
  /// Zero without a picture.
  virtual Vec2 NativeSize() const = 0;
  virtual void SetNativeSize();

  LayoutSize MeasureContent(int axis) const override { return {.preferred = NativeSize()[axis]}; }
  void OnFieldChanged() override;

 protected:
  /// Sets the field that holds the picture.
  template <class T>
  void ChangePicture(T& field, const T& value) {
    if (Change(field, value) && Host()) Layout::MarkDirty(*Host());
  }

  REFLECTED(PictureGraphic)
};

/// A sprite, or without one a rectangle of plain colour.
class Image : public PictureGraphic {
 public:
  const SpritePtr& GetSprite() const { return sprite; }
  /// Null where a sprite was is a picture missing: what it shows was meant to be one, not the plain rectangle.
  void SetSprite(SpritePtr newSprite);
  /// Shows a whole texture, such as a downloaded one; null shows plain colour.
  void SetTexture(const TexturePtr& texture);
  /// Whether its sprite was taken away, so that it draws the plain rectangle in place of a picture.
  bool IsMissingPicture() const { return isMissingPicture && !sprite; }
  Vec2 NativeSize() const override { return sprite ? sprite->Size() : Vec2(0); }

  ImageType GetImageType() const { return type; }
  void SetImageType(ImageType newType) { Change(type, newType); }
  void SetPreserveAspect(bool preserves) { Change(preserveAspect, preserves); }
  /// Top left, top right, bottom right, bottom left. Anything from half the shorter side up makes a pill or a disc.
  Vec4 Radius() const { return radius; }
  void SetRadius(Vec4 radii) { Change(radius, radii); }

  /// Counts only for `ImageType::Filled`.
  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float amount) { Change(fillAmount, amount > 0 ? Clamp01(amount) : 0); }
  FillMethod GetFillMethod() const { return fillMethod; }
  /// Also makes the image a filled one.
  void SetFill(FillMethod method, FillOrigin origin, bool isClockwise = true);

  std::optional<Shape> Silhouette() const override;

 protected:
  void BuildMesh(Mesh& mesh) override;

  TexturePtr SpriteTexture() const { return sprite ? sprite->GetTexture() : nullptr; }
  /// The object's rectangle, or with a preserved aspect the sprite's part of it.
  Rect DrawnRect() const;
  /// What a linear fill leaves of a rectangle.
  Rect FilledPart(const Rect& whole) const;
  /// A rectangle with this image's corners and radial fill.
  Shape ShapeOf(const Rect& rect) const;

 private:
  void AddSlices(Mesh& mesh, const Rect& rect) const;

  SpritePtr sprite;
  ImageType type = ImageType::Simple;
  bool preserveAspect = false;
  Vec4 radius{0};
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Top;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool isMissingPicture = false;

  REFLECTED(Image)
};

/// A texture, or a part of one: downloads, video, captures. Without one, a rectangle of plain colour.
class RawImage : public PictureGraphic {
 public:
  const TexturePtr& GetTexture() const { return texture; }
  void SetTexture(TexturePtr newTexture) { ChangePicture(texture, newTexture); }
  const Rect& UvRect() const { return uvRect; }
  void SetUvRect(const Rect& rect) { ChangePicture(uvRect, rect); }
  /// A unit a pixel.
  Vec2 NativeSize() const override { return texture ? Vec2(texture->Size()) * uvRect.Size() : Vec2(0); }

 protected:
  void BuildMesh(Mesh& mesh) override;

 private:
  TexturePtr texture;
  Rect uvRect = kWholeTexture;
  Vec4 radius{0};

  REFLECTED(RawImage)
};
