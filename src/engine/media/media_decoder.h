#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/picture.h"

/// The bytes of a sound or video file, shared by all who decode it.
using MediaBytes = std::shared_ptr<const std::string>;

/// Sound as the mixer takes it: 16-bit stereo, interleaved.
inline constexpr int kSampleRate = 44100, kChannels = 2;

/// Decodes one stream of a file in memory, piece by piece. Damage in the middle ends the stream early.
class MediaDecoder {
 public:
  enum class Stream { Audio, Video };

  /// Loads the decoding libraries now, as the first decoder would; throws if they cannot be. Any thread may.
  static void LoadLibraries();

  /// Throws, naming `name`, if the file is damaged or has no such stream.
  MediaDecoder(MediaBytes bytes, Stream stream, const std::string& name);
  ~MediaDecoder();

  double Duration() const;
  /// Goes to the last key frame before that time.
  void Seek(double seconds);

  /// Decodes the next frame and gives its time; nothing at the end.
  std::optional<double> Next();
  /// The frame that `Next` decoded.
  void AppendSamples(std::vector<int16_t>& samples);
  Picture GetPicture();

 private:
  struct Native;
  std::unique_ptr<Native> native;
};
