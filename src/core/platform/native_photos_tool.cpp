#include "core/platform/native_photos_tool.h"

#include "core/assets/multilingual_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/base/date_time.h"
#include "engine/base/service.h"
#include "engine/io/crypto.h"
#include "engine/io/files.h"
#include "engine/media/picture_thread.h"
#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/capture.h"
#include "util/log_utils.h"
#include "util/path_utils.h"
#include "util/platform/native.h"
#include "util/platform/native_permission_tool.h"

REFLECT(NativePhotosTool, Component, GetTakeImagePath, LogMessage, RequestPermissionOver, SavePhotosResult)

namespace {

constexpr double kSecondsBeforeMediaScan = 0.2;
constexpr size_t kGuidBytes = 16;

/// Writes below the phone's folder of pictures and returns the path; empty if that failed.
std::string SaveToPhone(const std::string& name, const TexturePtr& texture) {
  try {
    const std::string storage = NativePermissionTool::GetAndroidExternalStorageRoot();
    if (storage.empty() || !texture) throw std::runtime_error("there is no storage, or no picture");
    const std::string path = storage + "/DCIM/" + name;
    const Picture& picture = texture->GetPicture();
    Files::Write(path, name.ends_with(".jpg") ? picture.EncodeJpeg() : picture.EncodePng());
    return path;
  } catch (const std::exception& error) {
    LogUtils::LogError(error.what());
    return "";
  }
}

}  // namespace

Ref<NativePhotosTool> NativePhotosTool::Instance() { return SceneSingleton<NativePhotosTool>(); }
void NativePhotosTool::Init() { isBound = Native::Call<bool>(NativeClass::kAvatar, "GetInstance", Name()); }
void NativePhotosTool::PickSystemPhoto(PickAction act) { Pick("showGallery", std::move(act)); }

void NativePhotosTool::PickSystemHolePhoto(PickAction act) {
  LogUtils::Log(fmt::format("Storage permission: {}", RequestPermission(false)));
  PickSystemPhoto(std::move(act));
}

void NativePhotosTool::OpenSystemCamera(PickAction act) {
  if (!IsHaveCamera()) return Toast("设备没有配置摄像头，无法拍摄照片");
  Pick("showCamera", std::move(act));
}

void NativePhotosTool::Pick(const char* method, PickAction act) {
  if (!isBound) return;
  Native::Call(NativeClass::kMedium, "setGameObjectName", Name());
  Native::Call(NativeClass::kMedium, method);
  SetHeadAct = std::move(act);
}

void NativePhotosTool::DecodePicked(const std::string& path, int drawnSide, Callback<Picture> done) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > Picture::kLargestFile) return Toast(Format(Tr("31007000050"), Picture::kLargestFile >> 20));
  Service<PictureThread>().Make(
      [path, drawnSide] { return Picture::DecodeFile(path, Picture::kLongestSide, drawnSide); },
      [done](Picture picture, const std::string& error) {
        if (!picture.IsEmpty()) return done(std::move(picture));
        LogUtils::LogError(error);
        Toast(Tr("31007000070"));
      },
      done.GetOwner());
}

bool NativePhotosTool::IsHaveCamera() const {
  return !isBound || Native::Call<int>(NativeClass::kAvatar, "HaveCameras") > 0;
}

bool NativePhotosTool::RequestPermission(bool isCamera) {
  std::vector<PermissionCode> permissions = {PermissionCode::WRITE_EXTERNAL_STORAGE};
  if (isCamera) permissions.push_back(PermissionCode::CAMERA);
  return NativePermissionTool::Instance()->RequestPermission(permissions);
}

void NativePhotosTool::SavePicture(const TexturePtr& texture) {
  tmpTexture = texture;
  const std::string path = SaveToPhone("IMG_" + DateTime::Now().ToString("yyyyMMdd_HHmmss") + ".PNG", texture);
  if (path.empty()) return Toast("保存失败");
  DelayReal(this, kSecondsBeforeMediaScan, [path] {
    Native::Call(NativeClass::kMediaScan, "refreshMedia", path);
    Toast("已保存");
  });
}

bool NativePhotosTool::SaveTexture() {
  const bool isSaved =
      !SaveToPhone("Camera/" + Crypto::Hex(Crypto::RandomBytes(kGuidBytes)) + ".jpg", tmpTexture).empty();
  Toast(isSaved ? "31001000470" : "31001000480");
  return isSaved;
}

std::string NativePhotosTool::IOSCapture(const std::string& fileName, const Callback<>& callBack) {
  const std::string path = PathUtils::PersistentDataPath() + "/" + fileName;
  Files::Write(path, CaptureScreen().EncodePng());
  callBack();
  return path;
}

void NativePhotosTool::GetTakeImagePath(const std::string& imagePath) {
  LogUtils::Log("Picked: " + imagePath);
  // A real file may have the word in its name.
  const bool hasFailed = Contains(imagePath, "Fail") && !std::filesystem::exists(imagePath);
  if (imagePath.empty() || hasFailed) return Toast("没有取得图片");
  SetHeadAct(imagePath);
}

void NativePhotosTool::LogMessage(const std::string& msg) { LogUtils::Log(msg); }
void NativePhotosTool::SavePhotosResult(bool isSuccess) { Toast(isSuccess ? "31007000010" : "31007000020"); }
