/*
 * Builds 16-bit PCM WAV files in memory and stores or loads them under the app's folders. Saving
 * writes a name once. Loading checks where the path lies before it reads the bytes into a clip.
 */
#include "util/media/audio_utils.h"

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "util/path_utils.h"

std::string AudioUtils::ToWav(std::span<const int16_t> samples, int channels, int sampleRate) {
  constexpr int kHeaderAfterSize = 36, kFormatSize = 16, kPcm = 1, kSampleBytes = 2;
  std::string file;
  // Appends the lowest `bytes` bytes of a number, lowest first, as WAV wants: 44 in four bytes
  // gives 2C 00 00 00.
  const auto put = [&](size_t number, int bytes) {
    for (; bytes > 0; --bytes, number >>= 8) file += static_cast<char>(number);
  };
  file += "RIFF";
  put(kHeaderAfterSize + samples.size_bytes(), 4);
  file += "WAVEfmt ";
  put(kFormatSize, 4);
  put(kPcm, 2);
  put(channels, 2);
  put(sampleRate, 4);
  put(sampleRate * channels * kSampleBytes, 4);
  put(channels * kSampleBytes, 2);
  put(kSampleBytes * 8, 2);
  file += "data";
  put(samples.size_bytes(), 4);
  for (const int16_t sample : samples) put(static_cast<uint16_t>(sample), kSampleBytes);
  return file;
}

std::string AudioUtils::FromAudioClip(const AudioClip& clip, const std::string& fileName, const std::string& dirname) {
  const auto file = Files::Inside(PathUtils::PersistentDataPath(), dirname + "/" + fileName + ".wav");
  // An existing file is kept even if this clip differs, so each recording needs its own name.
  if (!std::filesystem::exists(file)) Files::Write(file, ToWav(clip.Samples()));
  return file;
}

AudioClipPtr AudioUtils::ToAudioClip(const std::string& filePath) {
  // Normalised before the test, so that `..` is resolved first; the added slash keeps `/data2`
  // from matching `/data`.
  const std::string file = std::filesystem::path(filePath).lexically_normal();
  if (file.starts_with(PathUtils::PersistentDataPath() + "/") || file.starts_with(PathUtils::AssetsPath() + "/")) {
    return std::make_shared<AudioClip>("wav", Files::Read(file));
  }
  EngineLog::Warning(file + " is not in the app's folders");
  return nullptr;
}
