/*
 * Plays music, short effects and named effects through engine audio sources, and stores the mute
 * and volume settings. `OnCreate` builds the sources from the stored settings, so it has to run
 * before the playing methods. Clips come through `GetAudioByType`, which keeps what it has looked
 * up. `PlayMusicList` runs a routine on the music source, which `PlayMusic`, `StopMusic` and a new
 * list stop. Background music goes to the phone's own player instead and leaves `musicSource`
 * alone.
 */
#include "core/media/audio_manager.h"

#include "core/assets/bundle_manager.h"
#include "core/constants/global_variable_utils.h"
#include "core/platform/native_music_tools.h"
#include "engine/io/prefs.h"
#include "engine/scene/scene.h"
#include "engine/text/strings.h"
#include "util/log_utils.h"
#include "util/media/audio_utils.h"

REFLECT(AudioManager, Component, PlaySound, PlayTempSound, PlayMusic, SetSoundMute, SetMusicMute)

namespace {

constexpr const char *kSoundVolumeKey = "soundVolume", *kMusicVolumeKey = "musicVolume";
constexpr const char *kSoundMuteKey = "soundMute", *kMusicMuteKey = "musicMute";
constexpr float kUsualMusicVolume = 0.3f;

void Start(AudioSource& source, AudioClipPtr clip, bool loops) {
  source.SetClip(std::move(clip));
  source.loop = loops;
  source.Play();
}

}  // namespace

Ref<AudioManager> AudioManager::Instance() { return SceneSingleton<AudioManager>(); }

void AudioManager::OnCreate() {
  soundSource = Host()->AddComponent<AudioSource>();
  soundSource->mute = GetSoundMute();
  soundSource->volume = GetSoundVolume();
  musicSource = SceneObject::Create("BackgroundMusic", Host())->AddComponent<AudioSource>();
  musicSource->mute = GetMusicMute();
  musicSource->volume = GetMusicVolume();
  // Named effects live under this object, so that they can be found by name and muted or destroyed
  // together.
  tempAudioParent = SceneObject::Create("AudioParent", Host());
}

void AudioManager::PlaySound(const std::string& soundName, const std::string& directoryPath, bool isLoop) {
  const AudioClipPtr clip = GetAudioByType(soundName, directoryPath, SoundType::Sound);
  clip ? Start(*soundSource, clip, isLoop) : LogUtils::Log("要播放的音效文件不存在：" + soundName);
}

Ref<AudioSource> AudioManager::PlayTempSound(const std::string& soundName, const std::string& directoryPath,
                                             bool isLoop, float pitch, float playTime) {
  // The sound's name is also its object's name: a second call with the same name restarts that
  // source instead of adding another, and `StopTargetTempSound` finds it the same way.
  const Ref<SceneObject> existing = tempAudioParent->Find(soundName);
  const Ref<AudioSource> source = existing ? existing->GetComponent<AudioSource>() : CreateSoundSource(soundName);
  source->pitch = pitch;
  source->volume = GetSoundVolume();
  source->mute = GetSoundMute();
  Start(*source, GetAudioByType(soundName, directoryPath, SoundType::Sound), isLoop);
  if (isLoop && playTime != 0) DelayReal(source, playTime, [source] { source->Stop(); });
  return source;
}

Ref<AudioSource> AudioManager::CreateSoundSource(const std::string& soundType) {
  return SceneObject::Create(soundType, tempAudioParent)->AddComponent<AudioSource>();
}

void AudioManager::StopTargetTempSound(const std::string& soundType) {
  if (const auto object = tempAudioParent->Find(soundType)) object->GetComponent<AudioSource>()->Stop();
}

void AudioManager::ClearAllTempAudio() { tempAudioParent->DestroyChildren(); }

AudioClipPtr AudioManager::PlayMusic(const std::string& musicName, const std::string& directoryPath) {
  const AudioClipPtr clip = GetAudioByType(musicName, directoryPath, SoundType::Music);
  // A missing clip leaves the current music and the play list as they were.
  if (!clip) {
    LogUtils::Log("要播放的音乐文件不存在：" + musicName);
    return nullptr;
  }
  // A list still running would put its next clip on the same source.
  playList.Stop();
  Start(*musicSource, clip, true);
  return clip;
}

void AudioManager::PlayMusicList(std::vector<std::string> allMusicName, const std::string& directoryPath) {
  playList.Stop();
  playList = StartRoutine(PlayInTurn(std::move(allMusicName), directoryPath));
}

// The names and the folder are taken by value, since the routine goes on after its caller has
// returned.
Routine AudioManager::PlayInTurn(std::vector<std::string> names, std::string directoryPath) {
  // The index wraps round: three names play as 0, 1, 2, 0. An empty list ends at once, before a
  // remainder by zero could be taken.
  for (size_t i = 0; i < names.size(); i = (i + 1) % names.size()) {
    const AudioClipPtr clip = GetAudioByType(names[i], directoryPath, SoundType::Music);
    // One missing clip ends the whole list, not just its own turn.
    if (!clip) co_return;
    Start(*musicSource, clip, false);
    co_await WaitRealSeconds(clip->Length());
  }
}

void AudioManager::StopMusic() {
  playList.Stop();
  musicSource->Stop();
}

void AudioManager::StopMusic(const std::string& musicName) {
  if (ToLower(CurrentMusicName()) == ToLower(musicName)) StopMusic();
}

void AudioManager::PlayMusicInBackground(const std::string& musicName, bool isLoop, const std::string& directoryPath,
                                         MusicSourceMode srcMode) {
  if (musicName.empty()) return LogUtils::Log("播放音乐名不可为空：");
  const bool isClip = srcMode == MusicSourceMode::LocalFile;
  NativeMusicTools::PlayMusic(isClip ? ReadyForMusicInBackround(musicName, directoryPath) : musicName);
  NativeMusicTools::SetMusicLooping(isLoop);
}

std::string AudioManager::ReadyForMusicInBackround(const std::string& musicName, const std::string& directoryPath) {
  // The clip is looked up as a sound, although it is played as music, so it has to lie among the
  // sounds.
  if (const AudioClipPtr clip = GetAudioByType(musicName, directoryPath, SoundType::Sound)) {
    return AudioUtils::FromAudioClip(*clip, musicName);
  }
  LogUtils::Log("要播放的音乐文件不存在：" + musicName);
  return "";
}

void AudioManager::SetSoundMute(bool isMute) {
  // The value of the assignment is what gets stored, as 1 or 0, so the source and the setting
  // agree.
  Prefs::SetInt(kSoundMuteKey, soundSource->mute = isMute);
  for (const auto& source : tempAudioParent->GetComponentsInChildren<AudioSource>(Search::IncludeInactive))
    source->mute = isMute;
}

void AudioManager::SetMusicMute(bool isMute) { Prefs::SetInt(kMusicMuteKey, musicSource->mute = isMute); }

void AudioManager::SetAudioMute(bool isMute) {
  SetSoundMute(isMute);
  SetMusicMute(isMute);
}

void AudioManager::SetSoundVolume(float volume) {
  // Clamped before it is stored: 1.4 is kept as 1 and -0.2 as 0.
  Prefs::SetFloat(kSoundVolumeKey, soundSource->volume = Clamp01(volume));
}
void AudioManager::SetMusicVolume(float volume) {
  Prefs::SetFloat(kMusicVolumeKey, musicSource->volume = Clamp01(volume));
}
bool AudioManager::GetSoundMute() const { return Prefs::GetInt(kSoundMuteKey, 0) == 1; }
bool AudioManager::GetMusicMute() const { return Prefs::GetInt(kMusicMuteKey, 1) == 1; }
float AudioManager::GetSoundVolume() const { return Prefs::GetFloat(kSoundVolumeKey, 1); }
float AudioManager::GetMusicVolume() const { return Prefs::GetFloat(kMusicVolumeKey, kUsualMusicVolume); }

AudioClipPtr AudioManager::GetAudioByType(const std::string& soundName, const std::string& directoryPath,
                                          SoundType soundType) {
  // The default folder is filled in before the lookup, so an empty path and the common folder's
  // name share one entry.
  const std::string folder = directoryPath.empty() ? GlobalVariableUtils::CommonResourcesFolderName : directoryPath;
  // A null result is kept too, so a clip that was not found is not looked for again while this
  // object lives.
  const auto [entry, isNew] = clips.try_emplace({soundType, folder, soundName});
  if (isNew)
    entry->second =
        BundleManager::Instance()->GetAudioClip(soundName, soundType == SoundType::Music ? "Music" : "Sound", folder);
  return entry->second;
}
