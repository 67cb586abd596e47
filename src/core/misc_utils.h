#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/signal.h"
#include "engine/io/http.h"
#include "engine/io/json.h"
#include "engine/media/picture.h"
#include "engine/render/sprite.h"
#include "engine/routine/routine.h"

namespace protocol {
enum Platform : int;
}

/// Small services that every feature uses. Where there is nothing to give, texts come back empty.
namespace MiscUtils {

// Time stamps become dates in the device's zone, but dates are read as China's time.
DateTime GetDateTimeByTimeStamp(int64_t seconds);
DateTime GetDateTimeByMillisecondsTimeStamp(int64_t milliseconds);
DateTime GetDateTime(const std::string& seconds);
DateTime TimestampInMillisecondsToDateTime(int64_t milliseconds);
int64_t GetTimeStampByDateTime(DateTime dateTime);
int64_t GetMillisecondsTimeStampByDateTime(DateTime dateTime);
/// Throws on a date in the future.
int DateTimeToAge(DateTime dateTime);

// Versions are three numbers with dots between.
inline constexpr const char* kInstalledVersion = "1.0.0";
/// The installed version or that of the downloaded bundles, whichever is higher.
std::string GetVersionName();
/// With 0 for the last number.
std::string GetBigVersionName();
/// 1, -1 or 0 as the first is higher, lower or the same. Throws on a malformed version.
int CheckVersion(const std::string& version1, const std::string& version2);

// The device
protocol::Platform GetPlatform();
std::string GetCurrentPlatform();
std::string GetChannel();
bool IsNetworkConnecting();
inline std::string GetDeviceMacAddress() { return ""; }
std::string GetDeviceIMEI_IDFA();
std::string GetAndroidId();
/// 1 for IPv4, 2 for IPv6.
std::string GetIP(int addressType);
bool IsPad();
/// Whether the user wants push messages.
bool GetMobPushStatus();

// Tables. A cell matches by its text form. The result is null when nothing does; with `isMultiple`, an array of rows.
Json MathJsonByIndex(const Json& self, const std::string& value, int columnIndex, bool isMultiple = false);
Json MathJsonByIndex(const Json& self, const std::string& value, const std::string& key, bool isMultiple = false);
Json GetJsonDataByDictionary(const std::vector<std::pair<std::string, std::string>>& dict);

// Texts and numbers
/// A Chinese character counts 2 and a Latin letter 1.
int GetStringLengthByGBK(const std::string& str);
/// Ends in "..." if it is wider than `length`.
std::string ReduceStringToLength(const std::string& str, int length);
/// By the ending of a name or an address.
bool IsEpub(const std::string& str);
/// A count in short: 1999 is "1.9千+".
std::string NumToString(int64_t num);
/// In Chinese numerals, from 1 to 99,999.
std::string NumToString(int num);
inline float GetMillionFromByte(int64_t bytes) { return bytes / 1'048'576.f; }
Vec2 StrToV2(const std::string& str, const std::string& separator = ",");
Vec3 StrToV3(const std::string& str, const std::string& separator = ",");
glm::ivec2 StrToV2Int(const std::string& str, const std::string& separator = ",");
/// From three or four channels of 0 to 255; white otherwise.
Color StrToColor(const std::string& str, const std::string& separator = ",");
std::string GetRandomString(int length);
/// In degrees; negative when `to` lies anticlockwise of `from`.
float VectorAngle(Vec2 from, Vec2 to);

// Digests are in lower-case hexadecimal, cipher texts in Base64.
std::string GetMd5Hash(const std::string& input);
std::string MD5Encrypt32Small(const std::string& encryptContent);
std::string GetMD5HashFromFile(const std::string& fileName);
std::string GetSha1Hash(const std::string& input);
std::string EncodeBase64(const std::string& source);
/// Throws on a text that is not Base64.
std::string DecodeBase64ToBytes(const std::string& result);
std::string AesEncrypt(const std::string& str, const std::string& key);
/// Under the public key whose modulus, in Base64, is the setting "rsaModulus".
std::string RSAEncrypt(const std::string& content);

// Pictures and files
Picture SizeTextureBilinear(const Picture& originalTexture, Vec2 size);
Picture ScaleTextureBilinear(const Picture& originalTexture, float scaleFactor);
Picture RotateTexture(const Picture& texture, float eulerAngles);
SpritePtr TextureToSprite(const TexturePtr& texture);
bool CreateBytesFile(const std::string& filePath, std::string_view bytes);
inline bool CreateTextFile(const std::string& filePath, std::string_view contents) {
  return CreateBytesFile(filePath, contents);
}
void CopyDirectory(const std::string& sourceDirectoryPath, const std::string& targetDirectoryPath, bool isDeleteExist,
                   bool isReplace, const std::string& searchPattern = "*");
std::vector<std::string> GetFileInfoFromFolder(const std::string& folderPath, bool isRecursive,
                                               const std::string& searchPattern = "*");

// Plain requests. Without a network, the failure callback is called at once.
using RequestCallback = Callback<const HttpResponse&>;
using Form = std::map<std::string, std::string>;
void SendHttpGetRequest(const std::string& url, RequestCallback requestSuccessCallback,
                        RequestCallback requestFailCallback = {}, int timeout = 20);
void SendHttpPostRequest(const std::string& url, const Form& wwwf, RequestCallback requestSuccessCallback,
                         RequestCallback requestFailCallback = {}, int timeout = 20);
/// A POST whose body is `bytes`.
void SendHttpPutRequest(const std::string& url, std::string bytes, RequestCallback requestSuccessCallback,
                        RequestCallback requestFailCallback = {}, int timeout = 20);

// Pictures that are fetched once and then kept on the device. Another `hotDown` number fetches anew.
/// The most of a fetched picture's file that is held: a longer one is refused as it comes.
constexpr size_t kMostPictureBytes = Picture::kLongestFetchedFile, kMostAvatarBytes = Picture::kLongestAvatarFile;
using FailureCallback = Callback<const std::string&>;
void DownloadSpriteOrGetLocal(const std::string& url, Callback<SpritePtr> callback, FailureCallback failed = {},
                              int hotDown = -1);
/// Decoded no larger than `drawnSide` needs.
void DownloadTextureOrGetLocal(const std::string& url, Callback<TexturePtr> callback, FailureCallback failed = {},
                               int hotDown = -1, int drawnSide = Picture::kLargestDrawnSide,
                               size_t mostBytes = kMostPictureBytes);
/// Also kept in memory. A failure gives null.
void DownloadTexture2DOrGetLocal(const std::string& url, Callback<TexturePtr> callback);
/// Always fetched, and cut by so many pixels at the right and the top. A failure gives null. With a `path` below the
/// sprite folder, a copy is kept there.
/// Uncut, it is decoded no larger than `drawnSide` needs.
void DownloadImage(const std::string& url, Callback<SpritePtr> callback, const std::string& path = "",
                   int clipWidth = 0, int clipHeight = 0, int drawnSide = Picture::kLargestDrawnSide);
/// The side of an avatar, as it is made and drawn.
constexpr int kAvatarSide = Picture::kLargestAvatarSide;
/// Kept no larger than an avatar is drawn; one far larger is refused unread. The latest are kept decoded, by their
/// address, and shown again without another fetch. A failure gives null.
void DownloadAvatar(const std::string& url, Callback<SpritePtr> callback);

// Sound files, by their `path` below the audio folder.
void DownloadAudio(const std::string& url, const std::string& path);
/// The local file if it is there; else `url`, while one download fetches it for the next time.
std::string CheckAudio(const std::string& url, const std::string& path, RequestCallback requestSuccessCallback = {});

// Location. An answer is longitude, latitude, province, city and city code; it is empty after a failure.
using LocationCallback = Callback<const std::vector<std::string>&>;
void StartGPS(float desiredAccuracyInMeters = 10, float updateDistanceInMeters = 10);
/// Longitude and latitude, if the service has a fix; it is stopped then.
std::optional<Vec2> GetLatitudeAndLongitude();
void GetLocationByGPS(LocationCallback ua);
void GetLocationByIP(LocationCallback ua);

}  // namespace MiscUtils
