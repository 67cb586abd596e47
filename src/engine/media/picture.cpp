#include "engine/media/picture.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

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

/// The source pixels of a row or column that make one scaled pixel.
struct Tap {
  int first = 0;
  std::vector<float> weights;
};

std::vector<Tap> TapsFor(int sourceLength, int length) {
  const double step = static_cast<double>(sourceLength) / length;
  // A window one source pixel wide interpolates; a wider one averages.
  const double reach = std::max(step, 1.0) / 2;
  std::vector<Tap> taps(length);
  for (int i = 0; i < length; ++i) {
    const double from = std::max((i + .5) * step - reach, 0.0);
    const double to = std::min<double>((i + .5) * step + reach, sourceLength);
    taps[i].first = static_cast<int>(from);
    for (double edge = taps[i].first; edge < to; ++edge) {
      taps[i].weights.push_back((std::min(edge + 1, to) - std::max(edge, from)) / (to - from));
    }
  }
  return taps;
}

/// Sums pixels weighted by their alpha, so that the colour of what is transparent does not bleed.
struct PixelSum {
  float r = 0, g = 0, b = 0, a = 0;

  void Add(Pixel pixel, float weight) {
    const float share = pixel.a * weight;
    r += pixel.r * share;
    g += pixel.g * share;
    b += pixel.b * share;
    a += share;
  }
  Pixel Result() const {
    const auto byte = [](float value) { return static_cast<uint8_t>(value + .5f); };
    return a > 0 ? Pixel{byte(r / a), byte(g / a), byte(b / a), byte(a)} : Pixel{};
  }
};

uint32_t WordOf(Pixel pixel) { return std::bit_cast<uint32_t>(pixel); }

/// The mean of four opaque pixels, each channel rounded to the nearest: two channels at a time, each in its own half of
/// a word, where four bytes' sum has room.
Pixel MeanOfOpaque(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  constexpr uint32_t kAlternate = 0x00FF00FF, kHalves = 0x00020002;
  const uint32_t even = (a & kAlternate) + (b & kAlternate) + (c & kAlternate) + (d & kAlternate) + kHalves;
  const uint32_t odd =
      (a >> 8 & kAlternate) + (b >> 8 & kAlternate) + (c >> 8 & kAlternate) + (d >> 8 & kAlternate) + kHalves;
  return std::bit_cast<Pixel>((even >> 2 & kAlternate) | (odd >> 2 & kAlternate) << 8);
}

// As the general case averages two by two, in whole numbers: the colours weighted by their alpha, each rounded to the
// nearest. Much faster where all four are opaque, as most of a picture is, or all clear, as around most icons.
void Halve(const Picture& source, Picture& halved) {
  static_assert(sizeof(Pixel) == sizeof(uint32_t) && std::endian::native == std::endian::little);
  constexpr uint32_t kOpaque = 0xFF000000;
  Pixel* target = halved.Pixels().data();
  for (int y = 0; y < halved.Height(); ++y) {
    const Pixel* upper = &source.Pixels()[static_cast<size_t>(2 * y) * source.Width()];
    const Pixel* lower = upper + source.Width();
    for (int x = 0; x < halved.Width(); ++x, upper += 2, lower += 2) {
      const uint32_t words[] = {WordOf(upper[0]), WordOf(upper[1]), WordOf(lower[0]), WordOf(lower[1])};
      if ((words[0] & words[1] & words[2] & words[3] & kOpaque) == kOpaque) {
        *target++ = MeanOfOpaque(words[0], words[1], words[2], words[3]);
        continue;
      }
      if (((words[0] | words[1] | words[2] | words[3]) & kOpaque) == 0) {
        *target++ = {};
        continue;
      }
      const Pixel four[] = {upper[0], upper[1], lower[0], lower[1]};
      const int alpha = four[0].a + four[1].a + four[2].a + four[3].a;
      const auto weighted = [&](uint8_t Pixel::* channel) {
        int sum = 0;
        for (const Pixel& pixel : four) sum += pixel.*channel * pixel.a;
        return static_cast<uint8_t>((2 * sum + alpha) / (2 * alpha));
      };
      *target++ = {weighted(&Pixel::r), weighted(&Pixel::g), weighted(&Pixel::b),
                   static_cast<uint8_t>((alpha + 2) / 4)};
    }
  }
}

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

Picture::Picture(int width, int height, Pixel fill) : width(width), height(height) {
  if (std::min(width, height) < 0 || std::max(width, height) > kLongestSide) {
    throw std::invalid_argument(fmt::format("A picture cannot be {} by {} pixels", width, height));
  }
  pixels.assign(static_cast<size_t>(width) * height, fill);
}

Picture Picture::Decode(std::string_view bytes, std::string_view name, int longestSide, int drawnSide) {
  const auto failure = [&](std::string_view why) {
    return std::runtime_error(fmt::format("{}: not a readable picture ({})", name, why));
  };
  if (bytes.empty()) throw failure("it is empty");
  const std::optional<PictureFormat> format = PictureFormatOf(bytes);
  if (!format) throw failure("its format is not one that is read");
  const picture_decoders::Limits limits{.longestSide = longestSide, .drawnSide = drawnSide};
  try {
    switch (*format) {
      case PictureFormat::Jpeg: return picture_decoders::DecodeJpeg(bytes, limits);
      case PictureFormat::Png: return picture_decoders::DecodePng(bytes, limits);
      case PictureFormat::Gif: return picture_decoders::DecodeGif(bytes, limits);
      case PictureFormat::Webp: return picture_decoders::DecodeWebp(bytes, limits);
      case PictureFormat::Bmp: return DecodeBmp(bytes, limits);
    }
  } catch (const std::runtime_error& error) {
    throw failure(error.what());
  }
  throw failure("its format is not one that is read");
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

Picture Picture::Cropped(PixelRect area) const {
  Picture part(area.width, area.height);
  part.Paste(*this, -area.x, -area.y);
  return part;
}

Picture Picture::Scaled(int newWidth, int newHeight) const {
  if (newWidth == width && newHeight == height) return *this;
  // Shrinking to a small part averages many pixels into each, and the general case weighs each of them for each:
  // halving first, as long as it stays at least as large, comes to the same average in a fraction of the steps.
  if (!IsEmpty() && newWidth > 0 && newHeight > 0 && width % 2 == 0 && height % 2 == 0 && width >= 2 * newWidth &&
      height >= 2 * newHeight) {
    Picture halved(width / 2, height / 2);
    Halve(*this, halved);
    return halved.Scaled(newWidth, newHeight);
  }
  Picture scaled(newWidth, newHeight);
  if (IsEmpty() || scaled.IsEmpty()) return scaled;

  const std::vector<Tap> columns = TapsFor(width, newWidth);
  Pixel* target = scaled.pixels.data();
  for (const Tap& row : TapsFor(height, newHeight)) {
    for (const Tap& column : columns) {
      PixelSum sum;
      const Pixel* line = &pixels[IndexOf(column.first, row.first)];
      for (size_t y = 0; y < row.weights.size(); ++y) {
        const Pixel* source = line + y * width;
        for (const float weight : column.weights) sum.Add(*source++, weight * row.weights[y]);
      }
      *target++ = sum.Result();
    }
  }
  return scaled;
}

void Picture::Paste(const Picture& source, int x, int y) {
  const int left = std::max(x, 0), right = std::min(x + source.width, width);
  if (left >= right) return;
  for (int row = std::max(y, 0); row < std::min(y + source.height, height); ++row) {
    std::copy_n(&source.pixels[source.IndexOf(left - x, row - y)], right - left, &pixels[IndexOf(left, row)]);
  }
}

size_t Picture::IndexOf(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) {
    throw std::out_of_range(fmt::format("({}, {}) is outside a picture of {} by {}", x, y, width, height));
  }
  return static_cast<size_t>(y) * width + x;
}
