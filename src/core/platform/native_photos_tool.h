#pragma once

#include "engine/base/signal.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

/// Picks pictures from the gallery or the camera, and saves pictures to the phone. Picking needs `Init`.
class NativePhotosTool : public Component {
 public:
  /// Gets the picked file's path.
  using PickAction = Callback<const std::string&>;

  static Ref<NativePhotosTool> Instance();
  void Init();

  void PickSystemPhoto(PickAction act);
  /// The same, asking for the storage permission first.
  void PickSystemHolePhoto(PickAction act);
  void OpenSystemCamera(PickAction act);
  bool IsHaveCamera() const;
  /// Decodes a picked picture on the picture thread, no larger than `drawnSide` needs and reading no more of its file
  /// than that, and gives it to `done` on the main thread. A picture that is too large or does not read is told to
  /// the user, and `done` is not called.
  static void DecodePicked(const std::string& path, int drawnSide, Callback<Picture> done);
  bool RequestPermission(bool isCamera);

  /// As a PNG in the phone's pictures; a tip says how it went.
  void SavePicture(const TexturePtr& texture);
  /// The picture saved last, again, as a JPEG among the camera's.
  bool SaveTexture();
  /// Stores the screen under that name in the app's data folder, and returns its path.
  std::string IOSCapture(const std::string& fileName, const Callback<>& callBack = {});

  Callback<> ClosePhotoMenu;

 private:
  void Pick(const char* method, PickAction act);

  // The phone's answers.
  void GetTakeImagePath(const std::string& imagePath);
  void LogMessage(const std::string& msg);
  void RequestPermissionOver() { ClosePhotoMenu(); }
  void SavePhotosResult(bool isSuccess);

  bool isBound = false;
  PickAction SetHeadAct;
  TexturePtr tmpTexture;

  REFLECTED(NativePhotosTool)
};
