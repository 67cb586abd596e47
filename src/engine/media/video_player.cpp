/*
 * Plays a film by moving a clock of its own forward and bringing picture and sound into line with
 * it. Load fetches the bytes and passes them to LoadBytes, which opens the decoder; from then on
 * Update advances the time, ShowFrameAt decodes up to it, and FollowWithSound starts or stops the
 * audio. The wish to play is kept apart from being prepared, so Play may come before the film
 * does.
 */
#include "engine/media/video_player.h"

#include "engine/base/clock.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"

REFLECT(VideoPlayer, Component, loop, onPrepared, onEnded, onError, Load, Play, Pause, Stop)

namespace {

// Frames that are further behind than this, after a seek or a stall, are decoded but not converted.
constexpr double kSecondsBehindToSkip = 0.2;

AudioClipPtr SoundOf(const MediaBytes& bytes, const std::string& name) try {
  return std::make_shared<AudioClip>(name, bytes);
} catch (const std::runtime_error&) {
  return nullptr;  // A silent film.
}

}  // namespace

void VideoPlayer::Unload() {
  ++loads;
  transfer.Cancel();
  decoder.reset();
  time = 0;
  if (sound) sound->SetClip(nullptr);
}

void VideoPlayer::Load(const std::string& url) {
  Unload();
  Audio::Prepare();  // while the film comes
  transfer = Http::Send({.url = url}, {this, [this, url, load = loads](const HttpResponse& response) {
                                         // Unload raises the count, so an answer to a request that
                                         // another load has replaced is dropped here.
                                         if (load != loads) return;
                                         response.Succeeded() ? LoadBytes(response.body, url)
                                                              : onError.Invoke(url + ": " + response.Failure());
                                       }});
}

void VideoPlayer::LoadBytes(std::string bytes, const std::string& name) {
  Unload();
  const MediaBytes shared = std::make_shared<std::string>(std::move(bytes));
  try {
    // Held locally until a first frame is decoded: if anything throws before that, the player
    // stays unprepared.
    auto opened = std::make_unique<MediaDecoder>(shared, MediaDecoder::Stream::Video, name);
    if (!(nextFrameTime = opened->Next())) throw std::runtime_error(name + " has no picture");
    texture = Texture::Create(opened->GetPicture());
    decoder = std::move(opened);
  } catch (const std::exception& error) {
    return onError.Invoke(error.what());
  }
  if (const auto image = GetComponent<RawImage>()) image->SetTexture(texture);
  if (!sound) sound = Host()->AddComponent<AudioSource>();
  sound->SetClip(SoundOf(shared, name));
  FollowWithSound();
  onPrepared.Invoke();
}

void VideoPlayer::Play() {
  if (IsPlaying()) return;
  wantsToPlay = true;
  IsPrepared() && time >= Length() ? Seek(0) : FollowWithSound();
}

void VideoPlayer::Pause() {
  wantsToPlay = false;
  FollowWithSound();
}

void VideoPlayer::Stop() {
  Pause();
  Seek(0);
}

void VideoPlayer::Seek(double seconds) {
  if (!IsPrepared()) return;
  time = std::clamp(seconds, 0.0, Length());
  decoder->Seek(time);
  nextFrameTime = decoder->Next();
  ShowFrameAt(time);
  FollowWithSound();
}

void VideoPlayer::Update() {
  if (!IsPlaying()) return;
  time = std::min(time + Clock::RealDeltaTime(), Length());
  ShowFrameAt(time);
  if (time < Length()) return;
  // Settled before the handlers run, so that one which calls Play after a pause finds the time at
  // the end and starts again from 0.
  loop ? Seek(0) : Pause();
  onEnded.Invoke();
}

void VideoPlayer::ShowFrameAt(double seconds) {
  // At 5.0 seconds a frame of 4.7 is passed over, one of 4.9 is converted, and the first one after
  // 5.0 stays in the decoder for a later call.
  for (; nextFrameTime && *nextFrameTime <= seconds; nextFrameTime = decoder->Next()) {
    if (*nextFrameTime < seconds - kSecondsBehindToSkip) continue;
    texture->SetPicture(decoder->GetPicture());
    Scene::Current().MarkChanged();
  }
}

void VideoPlayer::FollowWithSound() {
  if (!sound) return;
  if (!IsPlaying()) return sound->Stop();
  sound->Play();
  if (time > 0) sound->Seek(time);
}
