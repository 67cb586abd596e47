/*
 * Drives music playback in the platform's native music service, which does the playing, timing and
 * seeking. The component binds the service when it is created and unbinds it on release; in
 * between, the calls go through one helper that runs `Init()` first. Starting and stopping also
 * set a flag on the `EternalGameObject`, which pausing and continuing leave alone, so a paused
 * piece still counts as playing there.
 */
#include "core/platform/native_music_tools.h"

#include "core/eternal_game_object.h"
#include "core/tips/tip_manager.h"
#include "engine/base/clock.h"
#include "engine/scene/scene.h"
#include "util/platform/native.h"

REFLECT(NativeMusicTools, Component, SetStopTimerFail)

namespace {

template <class Result = void, class... Arguments>
Result CallService(const char* method, const Arguments&... arguments) {
  NativeMusicTools::Init();
  return Native::Call<Result>(NativeClass::kMusic, method, arguments...);
}

void NotePlaying(bool isPlaying) {
  // Without a root object the flag is simply not noted, and playback goes on.
  if (const Ref<EternalGameObject> root = EternalGameObject::Instance()) root->IsPlayingMusic = isPlaying;
}

}  // namespace

Ref<NativeMusicTools> NativeMusicTools::Instance() { return SceneSingleton<NativeMusicTools>(); }

void NativeMusicTools::OnCreate() {
  Native::Call(NativeClass::kMusic, "GetInstance");
  Native::Call(NativeClass::kMusic, "BindService");
}

void NativeMusicTools::PlayMusic(const std::string& musicName) {
  NotePlaying(true);
  CallService("SetMusicPath", musicName);
  // Sets full volume for each new piece, so a volume lowered earlier does not carry over.
  SetMusicVolume(1);
  CallService("PlayMusic");
}

void NativeMusicTools::PauseMusic() { CallService("PauseMusic"); }
void NativeMusicTools::ContinuePlay() { CallService("PlayMusic"); }

void NativeMusicTools::StopMusic(bool isClearTimer) {
  NotePlaying(false);
  CallService("StopMusic");
  if (isClearTimer) ClearStopTimer();
}

void NativeMusicTools::SetMusicVolume(float volume) { CallService("SetVolume", volume); }
void NativeMusicTools::SetMusicLooping(bool isLooping) { CallService("SetMusicLoop", isLooping); }
int NativeMusicTools::GetMusicLength() { return CallService<int>("GetLength"); }
void NativeMusicTools::SeekToPosition(int millionSec) { CallService("SeekToPosition", millionSec); }

// Takes a moment in Unix milliseconds, but the service gets the time left: a stop one minute from
// now is passed as 60,000.
void NativeMusicTools::SetStopTimer(int64_t stopMillionSeconds, int endType, const std::string& param) {
  CallService("SetTimer", stopMillionSeconds - Clock::UnixMilliseconds(), endType, param);
}

void NativeMusicTools::ClearStopTimer() { CallService("ClearTimer"); }

// The service is unbound first, while the component still exists; destroying the host then removes
// the component with it.
void NativeMusicTools::ReleaseMusicPlayer() {
  CallService("UnBindService");
  Instance()->Host()->Destroy();
}

void NativeMusicTools::SetStopTimerFail(const std::string&) {
  TipManager::Instance()->OpenTip(TipType::AlertTip, "定时设置失败！设备定时任务过多");
}
