#include "engine/media/audio.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/assets/assets.h"
#include "engine/base/clock.h"
#include "engine/base/service.h"
#include "engine/engine.h"

REFLECT(AudioSource, Component, clip, volume, pitch, mute, loop, playOnEnable, Play, Stop)

namespace {

// A voice is kept about a second ahead, so that a slow frame is not heard.
constexpr size_t kSamplesPerBuffer = kSampleRate / 4 * kChannels;
constexpr int kBuffersAhead = 4;

/// The sound card, or memory, or silence.
class Mixer {
 public:
  Mixer() {
    if (!Engine::Options().isHeadless) Use(alcOpenDevice(nullptr), nullptr);
  }
  ~Mixer() {
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }

  bool IsAudible() const { return context != nullptr; }

  void StartCapture() {
    const ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, kSampleRate, 0};
    if (!device) isCapturing = Use(alcLoopbackOpenDeviceSOFT(nullptr), format);
  }

  void Render(double seconds) {
    if (!isCapturing) return;
    const int frames = RoundToInt(seconds * kSampleRate);
    captured.resize(captured.size() + frames * kChannels);
    alcRenderSamplesSOFT(device, captured.data() + captured.size() - frames * kChannels, frames);
  }

  std::vector<int16_t> captured;

 private:
  bool Use(ALCdevice* opened, const ALCint* format) {
    device = opened;
    context = device ? alcCreateContext(device, format) : nullptr;
    return context && alcMakeContextCurrent(context);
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
    alGenSources(1, &source);
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  }
  ~Voice() {
    alSourceStop(source);
    DropPlayedBuffers();
    alDeleteSources(1, &source);
  }

  /// False once everything has been heard.
  bool Feed(float gain, float pitch, bool loops) {
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    DropPlayedBuffers();
    while (Get(AL_BUFFERS_QUEUED) < kBuffersAhead && QueueBuffer(loops)) {
    }
    if (Get(AL_BUFFERS_QUEUED) == 0) return false;
    if (Get(AL_SOURCE_STATE) != AL_PLAYING) alSourcePlay(source);
    return true;
  }

 private:
  int Get(ALenum property) const {
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
  }

  void DropPlayedBuffers() const {
    for (int count = Get(AL_BUFFERS_PROCESSED); count > 0; --count) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(source, 1, &buffer);
      alDeleteBuffers(1, &buffer);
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
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
                 kSampleRate);
    alSourceQueueBuffers(source, 1, &buffer);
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

void Audio::StartCapture() { Service<Mixer>().StartCapture(); }
std::vector<int16_t> Audio::TakeCaptured() { return std::exchange(Service<Mixer>().captured, {}); }

void Audio::Update() {
  if (Mixer* mixer = ExistingService<Mixer>()) mixer->Render(Clock::RealDeltaTime());
}
