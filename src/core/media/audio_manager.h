#pragma once

#include <map>

#include "engine/media/audio.h"

enum class SoundType { Music, Sound };
enum class MusicSourceMode { Stream, LocalFile };

/// The app's sound: a channel for music, one for short effects, and a source of its own for each effect that must
/// overlap, loop or be stopped by name. A clip is looked for in `directoryPath`, then among the common ones.
class AudioManager : public Component {
 public:
  static Ref<AudioManager> Instance();

  /// Replaces what the sound channel plays.
  void PlaySound(const std::string& soundName, const std::string& directoryPath = "", bool isLoop = false);
  /// A loop stops after `playTime` real seconds, if that is not 0.
  Ref<AudioSource> PlayTempSound(const std::string& soundName, const std::string& directoryPath = "",
                                 bool isLoop = false, float pitch = 1, float playTime = 0);
  Ref<AudioSource> CreateSoundSource(const std::string& soundType);
  void StopTargetTempSound(const std::string& soundType);
  void ClearAllTempAudio();
  bool IsPlayingSound() const { return soundSource->IsPlaying(); }

  /// Loops it. Null if there is no such clip.
  AudioClipPtr PlayMusic(const std::string& musicName, const std::string& directoryPath = "");
  /// One after another, round and round, until other music plays or the music stops.
  void PlayMusicList(std::vector<std::string> allMusicName, const std::string& directoryPath = "");
  void StopMusic();
  /// Only if that is the clip.
  void StopMusic(const std::string& musicName);
  void PauseMusic() { musicSource->Pause(); }
  void ResumeMusic() { musicSource->Resume(); }
  bool IsPlayingMusic() const { return musicSource->IsPlaying(); }
  std::string CurrentMusicName() const { return musicSource->Clip() ? musicSource->Clip()->Name() : ""; }

  /// Through the phone's music service. With `Stream` the name is an address or a path; else that of a sound clip.
  void PlayMusicInBackground(const std::string& musicName, bool isLoop, const std::string& directoryPath = "",
                             MusicSourceMode srcMode = MusicSourceMode::Stream);
  /// Writes the sound clip as a file and gives its path; empty if there is no such clip.
  std::string ReadyForMusicInBackround(const std::string& musicName, const std::string& directoryPath);

  // Stored settings. Music is muted until it is switched on.
  void SetSoundMute(bool isMute);
  bool GetSoundMute() const;
  void SetMusicMute(bool isMute);
  bool GetMusicMute() const;
  void SetAudioMute(bool isMute);
  void SetSoundVolume(float volume);
  float GetSoundVolume() const;
  void SetMusicVolume(float volume);
  float GetMusicVolume() const;

  AudioClipPtr GetAudioByType(const std::string& soundName, const std::string& directoryPath, SoundType soundType);

 private:
  void OnCreate() override;
  Routine PlayInTurn(std::vector<std::string> names, std::string directoryPath);

  Ref<AudioSource> soundSource, musicSource;
  Ref<SceneObject> tempAudioParent;
  std::map<std::tuple<SoundType, std::string, std::string>, AudioClipPtr> clips;
  Routine playList;

  REFLECTED(AudioManager)
};
