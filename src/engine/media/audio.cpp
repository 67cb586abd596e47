#include "engine/media/audio.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <future>

#include "engine/assets/assets.h"
#include "engine/base/clock.h"
#include "engine/base/service.h"
#include "engine/engine.h"
#include "engine/platform/shared_library.h"

REFLECT(AudioSource, Component, clip, volume, pitch, mute, loop, playOnEnable, Play, Stop)

namespace {

/// The sound library, with the libraries that it needs in turn. Most screens play nothing, so it is loaded when one
/// that sounds is about to open (`Audio::Prepare`), or else by the first sound.
class SoundLibrary {
  SharedLibrary library{"libopenal.so.1"};

 public:
  VELORIN_LIBRARY_FUNCTION(library, alcOpenDevice);
  VELORIN_LIBRARY_FUNCTION(library, alcCloseDevice);
  VELORIN_LIBRARY_FUNCTION(library, alcCreateContext);
  VELORIN_LIBRARY_FUNCTION(library, alcDestroyContext);
  VELORIN_LIBRARY_FUNCTION(library, alcMakeContextCurrent);
  VELORIN_LIBRARY_FUNCTION(library, alcLoopbackOpenDeviceSOFT);
  VELORIN_LIBRARY_FUNCTION(library, alcRenderSamplesSOFT);
  VELORIN_LIBRARY_FUNCTION(library, alGenSources);
  VELORIN_LIBRARY_FUNCTION(library, alDeleteSources);
  VELORIN_LIBRARY_FUNCTION(library, alSourcei);
  VELORIN_LIBRARY_FUNCTION(library, alSourcef);
  VELORIN_LIBRARY_FUNCTION(library, alGetSourcei);
  VELORIN_LIBRARY_FUNCTION(library, alSourcePlay);
  VELORIN_LIBRARY_FUNCTION(library, alSourceStop);
  VELORIN_LIBRARY_FUNCTION(library, alSourceQueueBuffers);
  VELORIN_LIBRARY_FUNCTION(library, alSourceUnqueueBuffers);
  VELORIN_LIBRARY_FUNCTION(library, alGenBuffers);
  VELORIN_LIBRARY_FUNCTION(library, alDeleteBuffers);
  VELORIN_LIBRARY_FUNCTION(library, alBufferData);
};

/// Loads the library on first use; throws if it cannot be. Like the decoder's, it belongs to the process.
const SoundLibrary& Al() { return LoadedOnce<SoundLibrary>(); }

/// The sound card being opened on a thread of its own, with the decoder's libraries loaded beside it, so that the
/// first sound of a screen is not held up by them. Null for none, as in a headless run.
struct MixerOpening {
  ~MixerOpening() {
    if (!device.valid()) return;
    if (ALCdevice* unused = device.get()) Al().alcCloseDevice(unused);
  }

  std::future<ALCdevice*> device;
};

// A voice is kept about a second ahead, so that a slow frame is not heard.
constexpr size_t kSamplesPerBuffer = kSampleRate / 4 * kChannels;
constexpr int kBuffersAhead = 4;

/// The sound card, or memory, or silence.
class Mixer {
 public:
  Mixer() {
    MixerOpening* opening = ExistingService<MixerOpening>();
    if (opening && opening->device.valid()) {
      if (ALCdevice* opened = opening->device.get()) Use(opened, nullptr);
    } else if (!Engine::Options().isHeadless) {
      Use(Al().alcOpenDevice(nullptr), nullptr);
    }
  }
  ~Mixer() {
    if (!device) return;
    Al().alcMakeContextCurrent(nullptr);
    if (context) Al().alcDestroyContext(context);
    Al().alcCloseDevice(device);
  }

  bool IsAudible() const { return context != nullptr; }

  void StartCapture() {
    const ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, kSampleRate, 0};
    if (!device) isCapturing = Use(Al().alcLoopbackOpenDeviceSOFT(nullptr), format);
  }

  void Render(double seconds) {
    if (!isCapturing) return;
    const int frames = RoundToInt(seconds * kSampleRate);
    captured.resize(captured.size() + frames * kChannels);
    Al().alcRenderSamplesSOFT(device, captured.data() + captured.size() - frames * kChannels, frames);
  }

  std::vector<int16_t> captured;

 private:
  bool Use(ALCdevice* opened, const ALCint* format) {
    device = opened;
    context = device ? Al().alcCreateContext(device, format) : nullptr;
    return context && Al().alcMakeContextCurrent(context);
  }

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool isCapturing = false;
};

}  // namespace

/// A clip on its way from the decoder to the mixer.
class AudioSource::Voice {
 public:
  Voice(const AudioClip& clip, double start) : decoder(clip.OpenDecoder()) {
    if (start > 0) SkipTo(start);
    Al().alGenSources(1, &source);
    Al().alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  }
  ~Voice() {
    Al().alSourceStop(source);
    DropPlayedBuffers();
    Al().alDeleteSources(1, &source);
  }

  /// False once everything has been heard.
  bool Feed(float gain, float pitch, bool loops) {
    Al().alSourcef(source, AL_GAIN, gain);
    Al().alSourcef(source, AL_PITCH, pitch);
    DropPlayedBuffers();
    while (Get(AL_BUFFERS_QUEUED) < kBuffersAhead && QueueBuffer(loops)) {
    }
    if (Get(AL_BUFFERS_QUEUED) == 0) return false;
    if (Get(AL_SOURCE_STATE) != AL_PLAYING) Al().alSourcePlay(source);
    return true;
  }

 private:
  int Get(ALenum property) const {
    ALint value = 0;
    Al().alGetSourcei(source, property, &value);
    return value;
  }

  void DropPlayedBuffers() const {
    for (int count = Get(AL_BUFFERS_PROCESSED); count > 0; --count) {
      ALuint buffer = 0;
      Al().alSourceUnqueueBuffers(source, 1, &buffer);
      Al().alDeleteBuffers(1, &buffer);
    }
  }

  /// The decoder can only go to the beginning of a frame; what lies between that and `start` is dropped.
  void SkipTo(double start) {
    decoder->Seek(start);
    for (std::optional<double> frameTime; unqueued.empty() && (frameTime = decoder->Next());) {
      decoder->AppendSamples(unqueued);
      const auto early = static_cast<size_t>(std::max(start - *frameTime, 0.0) * kSampleRate) * kChannels;
      unqueued.erase(unqueued.begin(), unqueued.begin() + std::min(early, unqueued.size()));
    }
  }

  bool NextFrame(bool loops) {
    if (decoder->Next()) return true;
    if (loops) decoder->Seek(0);
    return loops && decoder->Next();
  }

  bool QueueBuffer(bool loops) {
    std::vector<int16_t> samples = std::exchange(unqueued, {});
    while (source && samples.size() < kSamplesPerBuffer && NextFrame(loops)) decoder->AppendSamples(samples);
    if (samples.empty()) return false;
    ALuint buffer = 0;
    Al().alGenBuffers(1, &buffer);
    Al().alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(),
                      static_cast<ALsizei>(samples.size() * sizeof(int16_t)), kSampleRate);
    Al().alSourceQueueBuffers(source, 1, &buffer);
    return true;
  }

  std::unique_ptr<MediaDecoder> decoder;
  std::vector<int16_t> unqueued;
  ALuint source = 0;
};

AudioClip::AudioClip(std::string name, MediaBytes bytes) : name(std::move(name)), bytes(std::move(bytes)) {
  length = OpenDecoder()->Duration();
}

std::unique_ptr<MediaDecoder> AudioClip::OpenDecoder() const {
  return std::make_unique<MediaDecoder>(bytes, MediaDecoder::Stream::Audio, name);
}

std::vector<int16_t> AudioClip::Samples() const {
  std::vector<int16_t> samples;
  for (const auto decoder = OpenDecoder(); decoder->Next();) decoder->AppendSamples(samples);
  return samples;
}

Value ValueTraits<AudioClipPtr>::To(const AudioClipPtr& item) { return item ? Value::Opaque{item} : Value(); }

AudioClipPtr ValueTraits<AudioClipPtr>::From(const Value& value) {
  if (const auto* opaque = value.If<Value::Opaque>()) return std::any_cast<AudioClipPtr>(opaque->content);
  return value.IsNull() ? nullptr : Service<Assets>().LoadAudio(value.ToText());
}

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::OnEnable() {
  if (playOnEnable) Play();
}

void AudioSource::SetClip(AudioClipPtr newClip) {
  Stop();
  clip = std::move(newClip);
}

void AudioSource::Play() {
  Stop();
  if (!clip || !IsActiveAndEnabled()) return;
  state = State::Playing;
  StartVoice();
}

void AudioSource::Stop() {
  state = State::Stopped;
  time = 0;
  voice.reset();
}

void AudioSource::Pause() {
  if (state != State::Playing) return;
  state = State::Paused;
  voice.reset();
}

void AudioSource::Resume() {
  if (state != State::Paused) return;
  state = State::Playing;
  StartVoice();
}

void AudioSource::Seek(double seconds) {
  time = clip ? std::clamp(seconds, 0.0, clip->Length()) : 0;
  if (IsPlaying()) StartVoice();
}

void AudioSource::StartVoice() {
  if (!Service<Mixer>().IsAudible()) return;
  voice = std::make_unique<Voice>(*clip, time);
  voice->Feed(mute ? 0 : volume, pitch, loop);
}

// The voice outlives the playing state by a moment, so that the end of a sound is not cut off.
void AudioSource::Update() {
  if (voice && !voice->Feed(mute ? 0 : volume, pitch, loop && IsPlaying())) voice.reset();
  if (!IsPlaying() || (time += Clock::RealDeltaTime() * pitch) < clip->Length()) return;
  const bool goesOn = loop && clip->Length() > 0;
  time = goesOn ? std::fmod(time, clip->Length()) : 0;
  if (!goesOn) state = State::Stopped;
}

void Audio::Prepare() {
  if (ExistingService<Mixer>()) return;
  MixerOpening& opening = Service<MixerOpening>();
  if (opening.device.valid()) return;
  opening.device = std::async(std::launch::async, [isHeadless = Engine::Options().isHeadless]() -> ALCdevice* {
    MediaDecoder::LoadLibraries();
    return isHeadless ? nullptr : Al().alcOpenDevice(nullptr);
  });
}

void Audio::StartCapture() { Service<Mixer>().StartCapture(); }
std::vector<int16_t> Audio::TakeCaptured() { return std::exchange(Service<Mixer>().captured, {}); }

void Audio::Update() {
  if (Mixer* mixer = ExistingService<Mixer>()) mixer->Render(Clock::RealDeltaTime());
}
