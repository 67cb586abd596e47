#pragma once

#include "engine/media/media_decoder.h"
#include "engine/scene/component.h"

/// A sound file in memory. It is decoded as it plays.
class AudioClip {
 public:
  /// Reads WAV, FLAC, MP3, Ogg, or the sound of a video. Throws, naming `name`, if it is none of them.
  AudioClip(std::string name, MediaBytes bytes);
  AudioClip(std::string name, std::string bytes)
      : AudioClip(std::move(name), std::make_shared<std::string>(std::move(bytes))) {}

  const std::string& Name() const { return name; }
  /// In seconds.
  double Length() const { return length; }
  std::unique_ptr<MediaDecoder> OpenDecoder() const;
  /// All of it, as `kChannels` interleaved channels at `kSampleRate`.
  std::vector<int16_t> Samples() const;

 private:
  std::string name;
  MediaBytes bytes;
  double length = 0;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;
DECLARE_VALUE_TRAITS(AudioClipPtr);  // The clip's bundle path.

/// Plays one clip at a time, in real time. It keeps time the same with or without a sound card, and stops when hidden.
class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClipPtr& Clip() const { return clip; }
  /// Stops what was playing.
  void SetClip(AudioClipPtr newClip);

  /// From the beginning.
  void Play();
  void Stop();
  void Pause();
  void Resume();
  bool IsPlaying() const { return state == State::Playing; }
  double Time() const { return time; }
  void Seek(double seconds);

  float volume = 1, pitch = 1;
  bool mute = false, loop = false;

 private:
  enum class State { Stopped, Playing, Paused };
  class Voice;

  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void Update() override;
  void StartVoice();

  AudioClipPtr clip;
  bool playOnEnable = false;
  State state = State::Stopped;
  double time = 0;
  std::unique_ptr<Voice> voice;

  REFLECTED(AudioSource)
};

namespace Audio {

/// Loads the sound and decoding libraries and opens the sound card on a thread of its own, for a screen that is about
/// to play something: its first sound then starts at once. Without it, that sound waits for them.
void Prepare();

/// In a headless run, mixes what plays from now on into memory, in step with the frames.
void StartCapture();
/// What was mixed since the last call, interleaved.
std::vector<int16_t> TakeCaptured();
/// Only the engine calls this.
void Update();

}  // namespace Audio
