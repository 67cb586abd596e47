#pragma once

#include <span>

#include "engine/media/audio.h"

/// Between clips and WAV files.
namespace AudioUtils {

/// A whole 16-bit PCM file.
std::string ToWav(std::span<const int16_t> samples, int channels = kChannels, int sampleRate = kSampleRate);
/// Writes the clip into a folder of the app's data, unless the file is there already, and gives its path.
std::string FromAudioClip(const AudioClip& clip, const std::string& fileName,
                          const std::string& dirname = "recordings");
/// Null for a file outside the app's own folders. Throws on a damaged one.
AudioClipPtr ToAudioClip(const std::string& filePath);

}  // namespace AudioUtils
