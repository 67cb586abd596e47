/*
 * Turns text into sound by running the speaker program, and measures the clip with ffprobe. Both
 * public readers go through one function that makes a clip only if the folder lacks it. The folder
 * must be set first, or they throw.
 */
#include "devtools/pack/speech.h"

#include <fmt/format.h>

namespace pack {
namespace {

constexpr const char* kSpeaker = "devtools/speech/speak";
constexpr const char* kPinyin = "devtools/speech/pinyin.mjs";

fs::path& Folder() {
  static fs::path folder;
  return folder;
}

struct Clip {
  fs::path sound, length;
};

/// The length is written last, so that a clip with a length is whole.
Clip Spoken(const std::string& text) {
  if (Folder().empty()) throw std::logic_error("nowhere to keep speech");
  // A change of text or voice gives another name, so an older clip is not taken for the new one.
  const std::string name = "speech-" + Sha256(VoiceVersion() + text);
  const Clip clip{Folder() / (name + ".mp3"), Folder() / (name + ".seconds")};
  if (fs::exists(clip.length)) return clip;
  WriteFile(clip.sound, RunProgram({kSpeaker}, text));
  const std::string seconds =
      RunProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", clip.sound.string()});
  WriteFile(clip.length, seconds);
  return clip;
}

}  // namespace

void KeepSpeechIn(const fs::path& folder) {
  fs::create_directories(folder);
  Folder() = folder;
}

const std::string& VoiceVersion() {
  static const std::string version = Sha256(ReadFile(kSpeaker) + ReadFile(kPinyin));
  return version;
}

std::string SpeechOf(const std::string& text) { return ReadFile(Spoken(text).sound); }

double SpeechSeconds(const std::string& text) {
  const std::string seconds = ReadFile(Spoken(text).length);
  try {
    // Text after the number is ignored, so "1.5" with a line break gives 1.5, while "N/A" throws.
    return std::stod(seconds);
  } catch (const std::exception&) {
    throw std::runtime_error(fmt::format("the voice gave no length but \"{}\"", seconds));
  }
}

}  // namespace pack
