#pragma once

#include "engine/io/http.h"
#include "engine/media/audio.h"
#include "engine/render/texture.h"

/// Plays a video, with its sound, into a texture. A `RawImage` on the same object shows it.
class VideoPlayer : public Component {
 public:
  /// Fetches an http or https address; `onPrepared` or `onError` follows.
  void Load(const std::string& url);
  /// From a file's bytes, such as a bundle's; `onPrepared` or `onError` is raised at once.
  void LoadBytes(std::string bytes, const std::string& name);
  bool IsPrepared() const { return decoder != nullptr; }

  /// Goes on, or after the end starts again. Called before the video is prepared, it plays as soon as it is.
  void Play();
  void Pause();
  /// Pauses at the beginning.
  void Stop();
  bool IsPlaying() const { return wantsToPlay && IsPrepared(); }
  void Seek(double seconds);
  double Time() const { return time; }
  double Length() const { return decoder ? decoder->Duration() : 0; }
  /// Null until prepared.
  const TexturePtr& GetTexture() const { return texture; }

  bool loop = false;
  Signal<> onPrepared, onEnded;
  Signal<std::string> onError;

 private:
  void OnDisable() override { Pause(); }
  void OnDestroy() override { transfer.Cancel(); }
  void Update() override;
  void Unload();
  void ShowFrameAt(double seconds);
  void FollowWithSound();

  HttpTransfer transfer;
  int loads = 0;
  std::unique_ptr<MediaDecoder> decoder;
  /// The time of the frame that is decoded and not yet shown.
  std::optional<double> nextFrameTime;
  TexturePtr texture;
  Ref<AudioSource> sound;
  bool wantsToPlay = false;
  double time = 0;

  REFLECTED(VideoPlayer)
};
