#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/media/picture.h"

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// Scales each colour by its alpha, as the graphics card blends.
void Premultiply(Picture& picture);
/// The same, from one row of pixels into another of the same length, which may be the same.
void PremultiplyInto(std::span<const Pixel> from, std::span<Pixel> to);
/// The smaller levels of a picture, each half the one before down to a pixel, premultiplied: each is halved from the
/// one before while that is still as the picture has it.
std::vector<Picture> SmallerLevels(const Picture& picture);

/// A picture that can be drawn. It lives in memory and goes to the graphics card only once it is really rasterised.
/// Texture coordinates run from (0, 0) at the bottom left to (1, 1) at the top right. Main thread only.
class Texture : public std::enable_shared_from_this<Texture> {
 public:
  /// An alpha texture has one byte a pixel and draws as white.
  enum class Format { Rgba, Alpha };

  static TexturePtr Create(Picture picture);
  /// A transparent texture that is meant to be written to, as an atlas is. It keeps no pixels in memory: what is
  /// written waits for the renderer, which sends it to the graphics card and lets it go.
  static TexturePtr CreateBlank(int width, int height, Format format = Format::Rgba);
  /// Calls `load` when the pixels or the size are first needed. If it throws, that is reported and nothing shows.
  /// `load` may run on the picture thread (`LoadAside`), so it must use nothing but what it holds.
  static TexturePtr CreateLazy(std::function<Picture()> load);
  /// A picture that is in memory already, drawn as a lazy one is: what its first drawing takes, its copy for the sprite
  /// sheet or its smaller levels, is made on the picture thread. For pictures made aside to be shown at once, as
  /// fetched ones are; its size is known without loading.
  static TexturePtr CreateMadeAside(Picture picture);

  glm::ivec2 Size() const;
  int Width() const { return Size().x; }
  int Height() const { return Size().y; }
  Format GetFormat() const { return format; }
  /// Empty for a blank texture.
  const Picture& GetPicture() const;
  /// Whether it has been drawn: a new one has yet to be loaded, packed or sent to the graphics card.
  bool IsShown() const { return isShown; }
  void MarkShown() { isShown = true; }
  /// Whether every pixel of its picture is opaque, as far as is known without loading it: false for one whose pixels
  /// have yet to come, and for one that changes, as a blank one does.
  bool IsOpaque() const;
  /// The texture coordinates of some pixels.
  Rect UvOf(PixelRect area) const;

  /// Whether the pixels are in memory, or need no loading. If not, they start loading on the picture thread, and the
  /// scene changes when they have come. `drawnSize` is what the whole picture spans on the screen, in pixels, if known:
  /// the picture thread then makes with it what its first drawing takes, its copy for the sprite sheet or, for one
  /// drawn on its own, its smaller levels. One that goes to the sheet then keeps its shrunk copy alone, and the whole
  /// picture is loaded again only if something asks for it.
  bool LoadAside(Vec2 drawnSize = Vec2(0));
  bool IsInMemory() const { return !load || isLoaded || !packedCopy.IsEmpty(); }
  bool IsLoadingAside() const { return isLoadingAside; }
  /// Lets go of the pixels in memory, once they are on the graphics card or in an atlas, if they can be loaded again
  /// and are not written to. They are loaded again when next needed.
  void DropPixels();
  /// The picture's smaller levels, when it was loaded aside to be drawn on its own: they were made on the picture
  /// thread with it, so that sending it costs no halving. Empty otherwise, or once taken.
  std::vector<Picture> TakeSmallerLevels() { return std::exchange(smallerLevels, {}); }
  /// The picture shrunk to `size`, for a sprite sheet: the copy made on the picture thread, if it has that size.
  Picture ShrunkTo(glm::ivec2 size);
  /// What drawing it first sends: its shrunk copy for the sheet, if one was made, or the whole picture.
  glm::ivec2 SizeToSend() const { return packedCopy.IsEmpty() ? Size() : packedCopy.Size(); }

  /// Replaces the pixels; the size may change.
  void SetPicture(Picture newPicture);
  /// Makes a blank texture larger. What was written to it stays where it was, and the rest is transparent.
  void Grow(glm::ivec2 size);
  /// Overwrites a part of a blank texture, whose top left corner is (x, y). Throws if it does not fit.
  void Write(int x, int y, Picture part);
  /// The same for a blank alpha texture, from rows that are `pitch` bytes apart.
  void WriteAlpha(PixelRect area, const uint8_t* rows, int pitch);

  // The renderer's side.

  /// Blank, or written to since it was made; so not worth packing or mipmapping.
  bool IsChanging() const { return isChanging; }
  /// How many times it can be halved before it is sent, drawn at `pixelsPerTexel` at most: as many levels as the
  /// sampler skips. Drawn smaller, it reads the level nearest to its scale, so one drawn at two thirds of its size
  /// reads the half-size level, and the levels above that would be sent and kept for nothing.
  int HalvingsToSend(float pixelsPerTexel) const;
  /// What was written since the last call.
  PixelRect TakeChangedArea();
  bool IsBlank() const { return blankSize != glm::ivec2(0); }
  /// A part written to a blank texture: its pixels, or its bytes for an alpha texture, row after row.
  struct Written {
    PixelRect area;
    Picture picture;
    std::vector<uint8_t> alpha;
  };
  /// What was written to a blank texture since the last call, oldest first.
  std::vector<Written> TakeWritten() { return std::exchange(written, {}); }

 private:
  Texture() = default;
  void MarkChanged(PixelRect area);
  /// What the picture thread made beside a picture: its shrunk copy for the sheet, or its smaller levels.
  struct MadeAhead {
    Picture packed;
    std::vector<Picture> levels;
    /// The whole picture's, when only its shrunk copy came back.
    glm::ivec2 size{0};
    bool isOpaque = false;
  };
  /// Takes what `load` gave on the picture thread, unless the pixels were loaded meanwhile.
  void Adopt(Picture loaded, MadeAhead ahead, const std::string& error);
  void CheckFits(PixelRect area, Format written) const;

  Format format = Format::Rgba;
  mutable std::function<Picture()> load;
  mutable Picture picture;
  /// Whether `load` has given `picture`; and the size that it had, for when the pixels have been dropped.
  mutable bool isLoaded = false;
  mutable std::optional<glm::ivec2> loadedSize;
  std::vector<Picture> smallerLevels;
  Picture packedCopy;
  bool isLoadingAside = false;
  glm::ivec2 blankSize{0};
  std::vector<Written> written;
  PixelRect changedArea;
  bool isChanging = false;
  bool isShown = false;
  /// Reckoned from the picture once it is in memory, and kept when the pixels go.
  mutable std::optional<bool> isOpaque;
};
