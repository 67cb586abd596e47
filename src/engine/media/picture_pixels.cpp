// A picture's pixels, apart from reading and writing files: what the decoders that the server shares need of it.

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

#include "engine/media/picture.h"

namespace {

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

}  // namespace

Picture::Picture(int width, int height, Pixel fill) : width(width), height(height) {
  if (std::min(width, height) < 0 || std::max(width, height) > kLongestSide) {
    throw std::invalid_argument(fmt::format("A picture cannot be {} by {} pixels", width, height));
  }
  pixels.assign(static_cast<size_t>(width) * height, fill);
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
