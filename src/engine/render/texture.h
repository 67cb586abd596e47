#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/media/picture.h"

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// A picture that can be drawn. It lives in memory and goes to the graphics card only once it is really rasterised.
/// Texture coordinates run from (0, 0) at the bottom left to (1, 1) at the top right. Main thread only.
class Texture {
 public:
  /// An alpha texture has one byte a pixel and draws as white.
  enum class Format { Rgba, Alpha };

  static TexturePtr Create(Picture picture);
  /// A transparent texture that is meant to be written to: an atlas, a video, a render target.
  static TexturePtr CreateBlank(int width, int height, Format format = Format::Rgba);
  /// Calls `load` when the pixels or the size are first needed. If it throws, that is reported and nothing shows.
  static TexturePtr CreateLazy(std::function<Picture()> load);

  glm::ivec2 Size() const;
  int Width() const { return Size().x; }
  int Height() const { return Size().y; }
  Format GetFormat() const { return format; }
  /// Empty for an alpha texture.
  const Picture& GetPicture() const;
  std::span<const uint8_t> AlphaBytes() const { return alpha; }
  /// The texture coordinates of some pixels.
  Rect UvOf(PixelRect area) const;

  /// Lets go of the pixels in memory, once they are on the graphics card or in an atlas, if they can be loaded again
  /// and are not written to. They are loaded again when next needed.
  void DropPixels();

  /// Replaces the pixels; the size may change.
  void SetPicture(Picture newPicture);
  /// Overwrites a part, whose top left corner is (x, y).
  void Write(int x, int y, const Picture& part);
  /// The same for an alpha texture, from rows that are `pitch` bytes apart. Throws if the area does not fit.
  void WriteAlpha(PixelRect area, const uint8_t* rows, int pitch);

  // The renderer's side.

  /// Blank, or written to since it was made; so not worth packing or mipmapping.
  bool IsChanging() const { return isChanging; }
  /// What was written since the last call.
  PixelRect TakeChangedArea();

 private:
  Texture() = default;
  void MarkChanged(PixelRect area);

  Format format = Format::Rgba;
  mutable std::function<Picture()> load;
  mutable Picture picture;
  /// Whether `load` has given `picture`; and the size that it had, for when the pixels have been dropped.
  mutable bool isLoaded = false;
  mutable std::optional<glm::ivec2> loadedSize;
  std::vector<uint8_t> alpha;
  glm::ivec2 alphaSize{0};
  PixelRect changedArea;
  bool isChanging = false;
};
