// The music service.

#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/media/audio.h"
#include "engine/scene/scene.h"
#include "phone/services.h"

namespace {

// The native calls count in milliseconds, the player in seconds.
constexpr double kMillisecond = 0.001;

/// Plays one track, from a file or an address. What is asked of it while the track downloads takes effect afterwards.
class MusicService : public Object {
 public:
  // Stop comes first: it cancels the old download and raises `track`, so the number captured below
  // is the new track's. A local file is loaded at once, an address when its reply arrives.
  void SetPath(const std::string& path) {
    Stop();
    if (!path.starts_with("http://") && !path.starts_with("https://")) return Load(path, Files::TryRead(path));
    download = Http::Send({.url = path}, {this, [this, path, wanted = track](const HttpResponse& reply) {
                                            if (wanted == track)
                                              Load(path, reply.Succeeded() ? std::optional(reply.body) : std::nullopt);
                                          }});
  }

  // The wish is kept in `isWanted` because a track that is still downloading has nothing to play
  // yet. Load ends in Seek, which applies it.
  void SetPlaying(bool plays) {
    isWanted = plays;
    plays ? Source().Resume() : Source().Pause();
  }

  /// Forgets the track, so that playing on cannot bring it back.
  void Stop() {
    ++track;
    download.Cancel();
    Source().SetClip(nullptr);
    isWanted = false;
    // Otherwise the next track would begin at the position last sought in this one.
    startAt = 0;
  }

  /// Also brings back a track that has played to its end.
  void Seek(double seconds) {
    startAt = seconds;
    // Without a clip the position is only remembered, and Load seeks to it once the track is
    // there.
    if (!Source().Clip()) return;
    Source().Play();
    Source().Seek(startAt);
    // Play has started the source whether or not that was wanted, so this comes last and pauses it
    // again if need be.
    SetPlaying(isWanted);
  }

  // A new timer replaces the one before. Stop leaves the timer alone, so it outlives a change of
  // track and stops whichever track is loaded when it runs out.
  void StopAfter(double seconds) {
    ClearTimer();
    timer = DelayReal(this, seconds, [this] { Stop(); });
  }
  void ClearTimer() { timer.Stop(); }

  // The source is made on first use, so reach it through here and not through `source`, which may
  // still be empty.
  AudioSource& Source() {
    if (!source) source = SceneObject::Create("MusicService")->AddComponent<AudioSource>();
    return *source;
  }

 private:
  void Load(const std::string& path, std::optional<std::string> bytes) {
    try {
      // Missing bytes become an exception so that an unreadable file, a failed download and an
      // error from the clip all end in the same warning. The old clip is already gone by then.
      if (!bytes) throw std::runtime_error(path + " cannot be had");
      Source().SetClip(std::make_shared<AudioClip>(path, std::move(*bytes)));
      Seek(startAt);
    } catch (const std::exception& error) {
      EngineLog::Warning(std::string("The music stays silent: ") + error.what());
    }
  }

  Ref<AudioSource> source;
  HttpTransfer download;
  /// Counts the tracks, to tell a download that is no longer wanted.
  int track = 0;
  bool isWanted = false;
  double startAt = 0;
  Routine timer;
};

}  // namespace

double SimulatedPhone::MusicPosition() { return Service<MusicService>().Source().Time(); }

void ProvideMusic(SimulatedPhone& phone) {
  using NativeClass::kMusic;
  MusicService& music = Service<MusicService>();
  phone.Provide(kMusic, "GetInstance", [] { return true; });
  phone.Provide(kMusic, "BindService", [&] { music.Source().loop = false; });
  // Stop does not touch the timer, so it has to be cleared as well.
  phone.Provide(kMusic, "UnBindService", [&] {
    music.Stop();
    music.ClearTimer();
  });
  phone.Provide(kMusic, "SetMusicPath", [&](const std::string& path) { music.SetPath(path); });
  phone.Provide(kMusic, "PlayMusic", [&] { music.SetPlaying(true); });
  phone.Provide(kMusic, "PauseMusic", [&] { music.SetPlaying(false); });
  phone.Provide(kMusic, "StopMusic", [&] { music.Stop(); });
  phone.Provide(kMusic, "SetVolume", [&](float volume) { music.Source().volume = Clamp01(volume); });
  phone.Provide(kMusic, "SetMusicLoop", [&](bool loops) { music.Source().loop = loops; });
  phone.Provide(kMusic, "SeekToPosition", [&](int position) { music.Seek(position * kMillisecond); });
  // Gives 0 while no clip is loaded, which includes the time of a download. A clip of 2.5 seconds
  // gives 2500.
  phone.Provide(kMusic, "GetLength", [&] {
    const AudioClipPtr& clip = music.Source().Clip();
    return clip ? RoundToInt(clip->Length() / kMillisecond) : 0;
  });
  phone.Provide(kMusic, "SetTimer", [&](double delay) { music.StopAfter(delay * kMillisecond); });
  phone.Provide(kMusic, "ClearTimer", [&] { music.ClearTimer(); });
}
