#pragma once

#include "engine/scene/component.h"

/// The phone's music service, which plays on while the app is in the background. Any call binds it if need be.
class NativeMusicTools : public Component {
 public:
  static Ref<NativeMusicTools> Instance();
  static void Init() { Instance(); }

  /// A file or an address; from its beginning, at full volume.
  static void PlayMusic(const std::string& musicName);
  static void PauseMusic();
  static void ContinuePlay();
  static void StopMusic(bool isClearTimer);
  static void SetMusicVolume(float volume);
  static void SetMusicLooping(bool isLooping);
  /// Milliseconds; 0 until the track has loaded.
  static int GetMusicLength();
  static void SeekToPosition(int millionSec);
  /// Stops the music at a millisecond time stamp.
  static void SetStopTimer(int64_t stopMillionSeconds, int endType, const std::string& param);
  static void ClearStopTimer();
  static void ReleaseMusicPlayer();

 private:
  void OnCreate() override;
  void SetStopTimerFail(const std::string& failReason);

  REFLECTED(NativeMusicTools)
};
