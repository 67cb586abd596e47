#pragma once

#include "core/screens/node.h"
#include "engine/render/sprite.h"

/// What the account's profile screen implements, to show the avatar that was picked.
class AvatarScreen {
 public:
  static constexpr const char* kNodeName = "PersionalDataNode";

  /// After a new picture, the screen calls `UploadAndModifyAvatar`. If that fails, it gets the old one back.
  virtual void SetHeadImg(const SpritePtr& sprite, bool isNew) = 0;
  virtual void SetSomethingChangeStatus(bool isChanged) = 0;

 protected:
  ~AvatarScreen() = default;
};

/// Takes a picked picture to the personal-data screen, and from there to the server as the user's avatar.
class PhotoPickTools : public HotFixBaseInheritMono {
 public:
  static Ref<PhotoPickTools> Instance();

  /// Finds the open personal-data screen.
  void GetIt();
  void CameraBtnClick();
  void GalleryBtnClick();
  void ProcessNewAvatarLocalPath(const std::string& path);
  /// Does nothing unless a picture is waiting.
  void UploadAndModifyAvatar();
  void CancelModifyHead();

 private:
  void UploadJpgResult(const std::string& url);
  AvatarScreen* FindScreen() const;

  /// The picture that waits to be uploaded.
  TexturePtr headTexture;
  Ref<Node> persionalDataNode;

  REFLECTED(PhotoPickTools)
};

/// Offers the camera and the gallery.
class PhotoPickMenuNode : public Node {
 public:
  void Init() override;

 private:
  void CameraBtnClick();
  void GalleryBtnClick();

  REFLECTED(PhotoPickMenuNode)
};
