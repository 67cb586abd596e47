#include "engine/media/picture.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "engine/io/files.h"
#include "engine/media/picture_decoders.h"
#include "engine/media/picture_size.h"
#include "engine/platform/shared_library.h"

namespace {

/// The picture library, for BMP and for encoding, loaded by the first picture that needs it, on the thread that
/// decodes them, rather than by every launch before its first line.
class ImageLibrary {
  SharedLibrary library{"libSDL2_image-2.0.so.0"};

 public:
  VELORIN_LIBRARY_FUNCTION(library, IMG_LoadBMP_RW);
  VELORIN_LIBRARY_FUNCTION(library, IMG_SavePNG_RW);
  VELORIN_LIBRARY_FUNCTION(library, IMG_SaveJPG_RW);
};

const ImageLibrary& Image() { return LoadedOnce<ImageLibrary>(); }

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// The file's bytes for the picture library's BMP reader, which read as zeros past their end, so that nothing of a
/// file cut short is left as it was in memory. The counts that it returns are the true ones, for the reader to check.
class Source {
 public:
  explicit Source(std::string_view bytes) : bytes(bytes) {
    ops.hidden.unknown.data1 = this;
    ops.size = [](SDL_RWops* self) -> Sint64 { return std::ssize(Of(self).bytes); };
    ops.seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
      Source& source = Of(self);
      const Sint64 from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? source.at : std::ssize(source.bytes);
      if (from + offset < 0) return SDL_SetError("A picture's bytes cannot be read before their start");
      source.at = from + offset;
      return source.at;
    };
    ops.read = [](SDL_RWops* self, void* data, size_t size, size_t count) -> size_t {
      Source& source = Of(self);
      const size_t wanted = size * count;
      const size_t given = std::min(wanted, source.bytes.size() - std::min(source.at, source.bytes.size()));
      std::copy_n(source.bytes.data() + source.at, given, static_cast<char*>(data));
      std::fill_n(static_cast<char*>(data) + given, wanted - given, '\0');
      source.at += given;
      return size == 0 ? 0 : given / size;
    };
    ops.write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    ops.close = [](SDL_RWops*) { return 0; };
  }
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;

  SDL_RWops* Ops() { return &ops; }

 private:
  static Source& Of(SDL_RWops* ops) { return *static_cast<Source*>(ops->hidden.unknown.data1); }

  SDL_RWops ops{};
  std::string_view bytes;
  size_t at = 0;
};

std::string Encode(const Picture& picture, const std::function<int(SDL_Surface*, SDL_RWops*)>& save) {
  const SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(picture.Pixels().data()), picture.Width(), picture.Height(),
                                         32, picture.Width() * sizeof(Pixel), SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  std::string bytes;
  SDL_RWops sink{};
  sink.hidden.unknown.data1 = &bytes;
  sink.seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return 0; };
  sink.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  if (picture.IsEmpty()) throw std::runtime_error("An empty picture cannot be encoded");
  if (!surface || save(surface.get(), &sink) != 0) {
    throw std::runtime_error(fmt::format("A picture cannot be encoded: {}", SDL_GetError()));
  }
  return bytes;
}

Picture Reduced(Picture picture, const picture_decoders::Limits& limits) {
  const int factor = picture_decoders::ReductionFor(picture.Width(), picture.Height(), limits);
  return factor == 1 ? picture : picture.Scaled(picture.Width() / factor, picture.Height() / factor);
}

/// Through the picture library, which has no limits of its own: a small file can claim gigapixels, so the size in its
/// header is checked before decoding. What it holds at most: its surface, of up to four bytes a pixel, one converted
/// from it, the picture, and a reduced copy.
Picture DecodeBmp(std::string_view bytes, picture_decoders::Limits limits) {
  const std::optional<PictureHeader> header = ReadPictureHeader(bytes);
  if (!header || header->format != PictureFormat::Bmp) throw std::runtime_error("its header cannot be read");
  const uint64_t pixels = uint64_t{header->width} * header->height;
  picture_decoders::CheckSize(header->width, header->height, pixels * sizeof(Pixel) * 13 / 4, limits);
  Source source(bytes);
  const SurfacePtr loaded(Image().IMG_LoadBMP_RW(source.Ops()), SDL_FreeSurface);
  if (!loaded) throw std::runtime_error(SDL_GetError());
  if (loaded->w != static_cast<int>(header->width) || loaded->h != static_cast<int>(header->height))
    throw std::runtime_error("its header cannot be read");
  // Converted straight into the picture, without a copy of its size between, unless the pixels index a palette or a
  // colour of theirs stands for transparency, which only a converted surface turns into alpha.
  Picture picture(loaded->w, loaded->h);
  const int pitch = picture.Width() * static_cast<int>(sizeof(Pixel));
  if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && !SDL_HasColorKey(loaded.get()) &&
      SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels, loaded->pitch,
                        SDL_PIXELFORMAT_RGBA32, picture.Pixels().data(), pitch) == 0) {
    return Reduced(std::move(picture), limits);
  }
  const SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) throw std::runtime_error(SDL_GetError());
  for (size_t y = 0; y < static_cast<size_t>(picture.Height()); ++y) {
    const auto* row = reinterpret_cast<const Pixel*>(static_cast<const char*>(rgba->pixels) + y * rgba->pitch);
    std::copy_n(row, picture.Width(), picture.Pixels().data() + y * picture.Width());
  }
  return Reduced(std::move(picture), limits);
}

}  // namespace

Picture Picture::Decode(std::string_view bytes, std::string_view name, int longestSide, int drawnSide) {
  const auto failure = [&](std::string_view why) {
    return std::runtime_error(fmt::format("{}: not a readable picture ({})", name, why));
  };
  if (bytes.empty()) throw failure("it is empty");
  const std::optional<PictureFormat> format = PictureFormatOf(bytes);
  if (!format) throw failure("its format is not one that is read");
  const picture_decoders::Limits limits{.longestSide = longestSide, .drawnSide = drawnSide};
  try {
    return *format == PictureFormat::Bmp ? DecodeBmp(bytes, limits) : picture_decoders::Decode(bytes, limits);
  } catch (const std::runtime_error& error) {
    throw failure(error.what());
  }
}

Picture Picture::DecodeFile(const std::filesystem::path& file, int longestSide, int drawnSide) {
  const uintmax_t size = std::filesystem::file_size(file);
  if (size > kLargestFile) {
    throw FileTooLarge(fmt::format("{}: not a readable picture (it takes {} MB, more than a picture takes)",
                                   file.string(), size >> 20));
  }
  // Mapped, so that only the pages that the decoder reads are held, and only while it decodes.
  const MappedFile mapped(file);
  try {
    Picture picture = Decode(mapped.Bytes(), file.string(), longestSide, drawnSide);
    if (mapped.IsAsMapped()) return picture;
  } catch (const std::runtime_error&) {
    if (mapped.IsAsMapped()) throw;
  }
  // Cut short or written over while it was read, it may have been decoded from zeros, or from another's bytes.
  throw std::runtime_error(fmt::format("{}: not a readable picture (it changed while it was read)", file.string()));
}

std::string Picture::EncodePng() const {
  return Encode(*this,
                [](SDL_Surface* surface, SDL_RWops* sink) { return Image().IMG_SavePNG_RW(surface, sink, false); });
}

std::string Picture::EncodeJpeg(int quality) const {
  return Encode(*this, [=](SDL_Surface* surface, SDL_RWops* sink) {
    return Image().IMG_SaveJPG_RW(surface, sink, false, quality);
  });
}
