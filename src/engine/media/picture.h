#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

/// Eight bits a channel, with straight alpha.
struct Pixel {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  static Pixel From(Color color) {
    const auto byte = [](float channel) {
      return static_cast<uint8_t>(channel > 0 ? Clamp01(channel) * 255 + .5f : 0);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  }
  Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
  bool operator==(const Pixel&) const = default;
};

/// Whole pixels of a picture or a texture; (x, y) is the top left corner.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

/// Pixels in memory, the top row first.
class Picture {
 public:
  static constexpr int kLongestSide = 16384;
  /// No picture is drawn larger than the window, whose longer side has fewer pixels: one that comes from elsewhere
  /// is decoded no larger than that needs.
  static constexpr int kLargestDrawnSide = 1280;
  /// An avatar is drawn no larger than this, and made so by the app.
  static constexpr int kLargestAvatarSide = 384;
  /// The longest file that the app fetches of an avatar, and of any other picture: what the server keeps of one, a
  /// JPEG as large as it is drawn, is shorter, and a longer one is refused as it comes.
  static constexpr size_t kLongestAvatarFile = size_t{1} << 20, kLongestFetchedFile = size_t{12} << 20;

  Picture() = default;
  /// Throws on a negative or absurd size.
  Picture(int width, int height, Pixel fill = {});

  /// Reads PNG, JPEG, GIF, BMP or WebP, and refuses by its header one whose longer side exceeds `longestSide`, or that
  /// would take more memory to decode than one budget holds. With a `drawnSide`, a picture whose shorter side is
  /// several times that comes out smaller by a whole factor, and still at least that: JPEG, PNG and WebP are decoded
  /// so, without the whole picture in memory. The error that it throws starts with `name`. Any thread may call it.
  static Picture Decode(std::string_view bytes, std::string_view name = "picture", int longestSide = kLongestSide,
                        int drawnSide = 0);
  /// The most that a picture's file may hold: a camera's largest photo, with room. A larger file is refused unread.
  static constexpr uintmax_t kLargestFile = uintmax_t{64} << 20;
  /// Decodes the picture in the file as `Decode` does, reading no more of it than its decoder reads: what follows the
  /// picture is never read. A file larger than `kLargestFile` throws `FileTooLarge`. Any thread may call it.
  static Picture DecodeFile(const std::filesystem::path& file, int longestSide = kLongestSide, int drawnSide = 0);
  struct FileTooLarge : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  std::string EncodePng() const;
  std::string EncodeJpeg(int quality = 75) const;

  int Width() const { return width; }
  int Height() const { return height; }
  glm::ivec2 Size() const { return {width, height}; }
  bool IsEmpty() const { return pixels.empty(); }

  std::span<Pixel> Pixels() { return pixels; }
  std::span<const Pixel> Pixels() const { return pixels; }
  /// Throws outside the picture.
  Pixel& At(int x, int y) { return pixels[IndexOf(x, y)]; }
  Pixel At(int x, int y) const { return pixels[IndexOf(x, y)]; }

  /// What lies outside this picture comes out transparent.
  Picture Cropped(PixelRect area) const;
  /// Averages when it shrinks and interpolates when it grows.
  Picture Scaled(int newWidth, int newHeight) const;
  /// Overwrites pixels with those of `source`, whose top left corner goes to (x, y). What does not fit is left out.
  void Paste(const Picture& source, int x, int y);

  bool operator==(const Picture&) const = default;

 private:
  size_t IndexOf(int x, int y) const;

  int width = 0, height = 0;
  std::vector<Pixel> pixels;
};
