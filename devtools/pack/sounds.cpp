/*
 * Plays text recipes through SoX and encodes the result as FLAC or MP3. One Performance follows
 * the shared voices and then the recipe, so voices and settings carry over from the first to the
 * second. Each line of notes is rendered and added to a mono mix at once, with the tempo, loop and
 * voices set so far. Finish then applies the effects to the whole mix, closes the loop or trims
 * the end, and sets the loudness. Samples are 32-bit floats throughout, with the two channels
 * interleaved from Finish on.
 */
#include "devtools/pack/sounds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <span>
#include <sstream>

namespace pack {
namespace {

using Samples = std::vector<float>;
using Words = std::vector<std::string>;

constexpr const char* kSharedVoices = "content/_voices.sound";
constexpr int kRate = 44100;
constexpr int kChannels = 2;
/// Room for an effect to ring out; what stays silent of it is cut again.
constexpr double kTailSeconds = 4;
// Decibels below full scale.
constexpr double kHeadroom = -12, kSoundLoudness = -16, kMusicLoudness = -21, kHighestPeak = -1, kSilence = -66;

// The factor for an amplitude: -20 dB gives 0.1, and -12 dB about 0.25.
double Gain(double decibels) { return std::pow(10, decibels / 20); }
// A frame is one sample in the mono mix but kChannels samples in the finished sound.
size_t Frames(double seconds) { return std::lround(seconds * kRate); }

// Cuts at white space and knows no quotes, so a program's argument cannot contain a space.
Words Split(const std::string& text) {
  std::istringstream stream(text);
  return {std::istream_iterator<std::string>(stream), {}};
}

std::string_view AsBytes(const Samples& samples) {
  return {reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)};
}

/// -R makes the noise and the dither repeatable.
std::string Sox(const std::string& arguments, const Samples& input = {}) {
  return RunProgram(Split(fmt::format("sox -R -V1 -r {} {}", kRate, arguments)), AsBytes(input));
}

Samples AsSamples(const std::string& bytes) {
  Samples samples(bytes.size() / sizeof(float));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
  return samples;
}

double Number(const std::string& word) {
  char* end = nullptr;
  const double number = std::strtod(word.c_str(), &end);
  // `end` stops at the first character that is no part of the number, which refuses "3x".
  if (word.empty() || *end) throw std::runtime_error("'" + word + "' is not a number");
  return number;
}

/// Hertz, from a number or a note such as A4, F#5 or Bb3.
double Pitch(const std::string& note) {
  constexpr std::string_view kScale = "C.D.EF.G.A.B";
  constexpr double kA4 = 440, kSemitonesToA4 = 57;
  // What does not start with a note's letter is read as hertz.
  if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return Number(note);
  const int accidental = (note[1] == '#') - (note[1] == 'b');
  // kScale has one character for each semitone from C, so the index is the distance: A4 is 4 * 12
  // + 9 = 57, which gives 440 Hz, and Bb3 is 3 * 12 + 11 - 1 = 46, about 233 Hz.
  const double semitones = Number(note.substr(accidental ? 2 : 1)) * 12 + kScale.find(note[0]) + accidental;
  return kA4 * std::exp2((semitones - kSemitonesToA4) / 12);
}

/// Fills in {pitch} and {length}, each of which may be followed by *factor or +addend.
std::string FillVoice(std::string effects, double pitch, double length) {
  // Ends because each round replaces one brace pair with digits. With a pitch of 440, "{pitch*2}"
  // becomes "880.0000".
  for (size_t open; (open = effects.find('{')) != std::string::npos;) {
    const std::string term = effects.substr(open + 1, effects.find('}', open) - open - 1);
    const size_t sign = term.find_first_of("*+");
    const std::string name = term.substr(0, sign);
    if (name != "pitch" && name != "length") throw std::runtime_error("unknown {" + term + "}");
    double value = name == "pitch" ? pitch : length;
    if (sign != std::string::npos) {
      const double operand = Number(term.substr(sign + 1));
      value = term[sign] == '*' ? value * operand : value + operand;
    }
    effects.replace(open, term.size() + 2, fmt::format("{:.4f}", value));
  }
  return effects;
}

/// The level of the loudest stretch, which is nearer to what the ear judges by than the peak or the mean.
double Loudness(const Samples& samples, double windowSeconds) {
  const size_t window = Frames(windowSeconds) * kChannels;
  double energy = 0, loudest = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    // A running sum: the new sample's energy comes in and that of the one leaving the window goes
    // out, so one pass is enough.
    energy += std::pow(samples[i], 2) - (i >= window ? std::pow(samples[i - window], 2) : 0);
    loudest = std::max(loudest, energy);
  }
  // Divides by the full window even if the sound is shorter, so a very short click counts as
  // quieter.
  return std::sqrt(loudest / window);
}

/// Follows a recipe line by line.
class Performance {
 public:
  void Follow(const std::string& recipe, const fs::path& file) {
    std::istringstream lines(recipe);
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
      Words words = Split(line);
      // "#" starts a comment when it stands alone, which leaves the note F#5 intact. Bars are
      // dropped too; they are there for the reader.
      words.erase(std::ranges::find(words, "#"), words.end());
      std::erase(words, "|");
      try {
        if (!words.empty()) Obey(words);
      } catch (const std::exception& error) {
        throw ContentError(fmt::format("{}:{}", file.string(), number), error.what());
      }
    }
  }

  Samples Finish() {
    if (mix.empty()) throw std::runtime_error("the recipe plays nothing");
    // The mix may end before the loop does, and WrapAround needs at least the loop's length.
    mix.resize(std::max(mix.size(), LoopFrames()) + Frames(kTailSeconds));
    Samples sound = AsSamples(Sox(fmt::format("-t f32 -c 1 - -t f32 - channels {} {}", kChannels, effects), mix));
    if (loopBeats > 0) {
      // Before levelling, since the wrapped tail adds to both the loudness and the peaks.
      WrapAround(sound, LoopFrames() * kChannels);
      // `level` shifts the target in decibels. Music is judged over a longer window than effects.
      Level(sound, Gain(kMusicLoudness + level) / Loudness(sound, 0.4));
    } else {
      Level(sound, Gain(kSoundLoudness + level) / Loudness(sound, 0.1));
      const auto last =
          std::find_if(sound.rbegin(), sound.rend(), [](float s) { return std::abs(s) > Gain(kSilence); });
      // Keeps everything up to the last audible sample, rounded down to whole frames: 7 samples
      // become 6.
      sound.resize((sound.rend() - last) / kChannels * kChannels);
    }
    return sound;
  }

 private:
  void Obey(const Words& words) {
    const auto from = [&](int first) { return fmt::format("{}", fmt::join(words.begin() + first, words.end(), " ")); };
    const std::string& command = words[0];
    if (command == "tempo") {
      // Beats a minute: 120 makes a beat last half a second. Lines already played keep their
      // timing.
      beatSeconds = 60 / Number(from(1));
    } else if (command == "loop") {
      loopBeats = Number(from(1));
    } else if (command == "level") {
      level = Number(from(1));
    } else if (command == "effects") {
      effects = from(1);
    } else if (command == "voice" && words.size() > 2) {
      voices[words[1]] = from(2);
    } else if (voices.contains(command) && words.size() > 3) {
      Play(voices[command], Number(words[1]), Gain(Number(words[2]) + kHeadroom), std::span(words).subspan(3));
    } else {
      throw std::runtime_error("expected tempo, loop, level, effects, voice, or VOICE BEATS DECIBELS NOTES");
    }
  }

  /// In a loop, the steps repeat until it is full.
  void Play(const std::string& voice, double stepBeats, double gain, std::span<const std::string> steps) {
    if (stepBeats <= 0) throw std::runtime_error("a step must last");
    // A loop of 16 beats with steps of half a beat has 32 steps, so a pattern of 8 is played four
    // times.
    const size_t count = loopBeats > 0 ? std::lround(loopBeats / stepBeats) : steps.size();
    const double stepSeconds = stepBeats * beatSeconds;
    for (size_t i = 0; i < count; ++i) {
      const size_t step = i % steps.size();
      // "." is a rest. "-" was already counted into the note before it.
      if (steps[step] == "." || steps[step] == "-") continue;
      // "A4 - - ." holds A4 for three steps. Holding stops at the end of the pattern, even if the
      // pattern repeats.
      size_t held = 1;
      while (step + held < steps.size() && steps[step + held] == "-") ++held;
      // "C4+E4+G4" is a chord: its notes start together and are mixed one by one.
      std::istringstream chord(steps[step]);
      for (std::string note; std::getline(chord, note, '+');) {
        Mix(Note(FillVoice(voice, Pitch(note), held * stepSeconds)), Frames(i * stepSeconds), gain);
      }
    }
  }

  const Samples& Note(const std::string& soxEffects) {
    // Repeated notes are rendered once, as the key holds the voice with pitch and length filled
    // in. References into a std::map stay valid when others are added.
    Samples& note = notes[soxEffects];
    if (note.empty()) note = AsSamples(Sox("-c 4 -n -t f32 -c 1 - " + soxEffects));
    return note;
  }

  void Mix(const Samples& note, size_t start, double gain) {
    // Grows the mix with silence where needed and never shortens it, so lines may overlap in any
    // order.
    mix.resize(std::max(mix.size(), start + note.size()));
    for (size_t i = 0; i < note.size(); ++i) mix[start + i] += static_cast<float>(note[i] * gain);
  }

  // Zero without a loop, so Finish can use it in either case.
  size_t LoopFrames() const { return Frames(loopBeats * beatSeconds); }

  /// What rings on past the end is heard under the beginning, so the loop has no seam.
  static void WrapAround(Samples& sound, size_t length) {
    // The remainder lets a tail longer than the loop go round more than once. `length` must not be
    // zero.
    for (size_t i = length; i < sound.size(); ++i) sound[i % length] += sound[i];
    sound.resize(length);
  }

  static void Level(Samples& sound, double gain) {
    const auto [lowest, highest] = std::ranges::minmax(sound);
    // The peak limit wins over the wanted loudness: no sample ends above -1 dB, about 0.89. The
    // lowest sample is negated because a negative swing can be the larger one.
    gain = std::min(gain, Gain(kHighestPeak) / std::max(-lowest, highest));
    for (float& sample : sound) sample *= static_cast<float>(gain);
  }

  double beatSeconds = 1, loopBeats = 0, level = 0;
  std::string effects;
  std::map<std::string, std::string> voices;
  std::map<std::string, Samples> notes;
  Samples mix;
};

std::string Encode(const Samples& sound, SoundFormat format) {
  if (format == SoundFormat::Flac) return Sox(fmt::format("-t f32 -c {} - -D -t flac -b 16 -", kChannels), sound);
  // The encoder must be able to seek, to note the padding that a seamless loop leaves out.
  return RunProgram(Split(fmt::format("ffmpeg -v error -f f32le -ar {} -ac {} -i - -b:a 96k -bitexact -f mp3 -y "
                                      "/proc/self/fd/1",
                                      kRate, kChannels)),
                    AsBytes(sound));
}

}  // namespace

Asset SoundFromRecipe(const fs::path& file, SoundFormat format) {
  // The shared voices are optional; without the file, a recipe has just its own.
  const std::string voices = fs::exists(kSharedVoices) ? ReadFile(kSharedVoices) : "", recipe = ReadFile(file);
  const std::string name = file.stem().string() + (format == SoundFormat::Flac ? ".flac" : ".mp3");
  // Both texts are inputs, so a change to the shared voices renders each recipe anew. The function
  // copies what it needs, because it runs after this call has returned, and each run starts with a
  // fresh Performance.
  return Asset::Rendered(name, voices + recipe, file, [=] {
    Performance performance;
    performance.Follow(voices, kSharedVoices);
    performance.Follow(recipe, file);
    return Encode(performance.Finish(), format);
  });
}

}  // namespace pack
