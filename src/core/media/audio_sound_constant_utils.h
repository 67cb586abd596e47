/*
 * Gives the names and addresses by which audio is asked for. Common clips are plain constants,
 * while downloaded tracks are functions that put a fixed path behind the storage root each time
 * they are called, so they follow what the root is at that moment.
 */
#pragma once

#include "net/oss_utils.h"

/// The names of the common clips, and the addresses of the tracks that are downloaded.
namespace AudioSoundConstantUtils {

// These are `const char*`, so `==` between two of them compares addresses; compare them as
// `std::string`. The text carries no folder and no extension: `AudioManager::GetAudioByType` adds
// the folder and the kind when it looks the clip up.
inline constexpr const char* Music001 = "Music001";
inline constexpr const char* Music002 = "Music002";
inline constexpr const char* Music003 = "Music003";
inline constexpr const char* BGM_Tool2_0 = "BGM_Tool2_0";
inline constexpr const char* Sound001 = "Sound001";
inline constexpr const char* Sound002 = "Sound002";
inline constexpr const char* Sound003 = "Sound003";
inline constexpr const char* Sound011 = "Sound011";
inline constexpr const char* Sound012 = "Sound012";
inline constexpr const char* Sound013 = "Sound013";
inline constexpr const char* Sound014 = "Sound014";
inline constexpr const char* Sound015 = "Sound015";
inline constexpr const char* Sound021 = "Sound021";
inline constexpr const char* Sound101 = "Sound101";
inline constexpr const char* Sound102 = "Sound102";
inline constexpr const char* Sound103 = "Sound103";
inline constexpr const char* Sound104 = "Sound104";
inline constexpr const char* Sound105 = "Sound105";
inline constexpr const char* Sound106 = "Sound106";
inline constexpr const char* Sound107 = "Sound107";
inline constexpr const char* Sound108 = "Sound108";
inline constexpr const char* Sound109 = "Sound109";
inline constexpr const char* Sound110 = "Sound110";
inline constexpr const char* Sound111 = "Sound111";
inline constexpr const char* Sound112 = "Sound112";
inline constexpr const char* Sound113 = "Sound113";
inline constexpr const char* Sound114 = "Sound114";
inline constexpr const char* Sound115 = "Sound115";
inline constexpr const char* Sound116 = "Sound116";
inline constexpr const char* Sound117 = "Sound117";
inline constexpr const char* Sound118 = "Sound118";
inline constexpr const char* Sound119 = "Sound119";
inline constexpr const char* Sound120 = "Sound120";
inline constexpr const char* Sound121 = "Sound121";
inline constexpr const char* Sound122 = "Sound122";
inline constexpr const char* Sound123 = "Sound123";
inline constexpr const char* Sound124 = "Sound124";
inline constexpr const char* Sound201 = "Sound201";
inline constexpr const char* Sound202 = "Sound202";
inline constexpr const char* Sound301 = "Sound301";
inline constexpr const char* Sound302 = "Sound302";
inline constexpr const char* Sound501 = "Sound501";
// Here the text differs from the constant's name: it is the bare number, and that is what a lookup
// gets.
inline constexpr const char* AudioName10002 = "10002";

// The path is joined straight on without a separator, so the root has to end in a slash. The
// result is a whole address, as `AudioManager::PlayMusicInBackground` takes in its `Stream` mode,
// not a clip name.
inline std::string AudioName10001() { return OSSUtils::OssRootUrl() + "zeru/music/Music1/vip/10001.mp3"; }
inline std::string AudioName5001() { return OSSUtils::OssRootUrl() + "zeru/music/Music1/vip/5001.mp3"; }
inline std::string AudioName55010003() { return OSSUtils::OssRootUrl() + "zeru/music/Music2/free/55010003.mp3"; }
inline std::string AudioName5501006() { return OSSUtils::OssRootUrl() + "zeru/music/Music2/free/55010006.mp3"; }
inline std::string AudioNameBannerGuide() { return OSSUtils::OssRootUrl() + "media/book_file/BannerGuide.mp3"; }
// Unlike its neighbours this is a pattern: `{0}` has to be filled in, as `Format` does, before it
// is used. With `7` it ends in `media/book_file/7.mp3`.
inline std::string AudioNameTaskGuide() { return OSSUtils::OssRootUrl() + "media/book_file/{0}.mp3"; }

}  // namespace AudioSoundConstantUtils
