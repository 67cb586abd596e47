#pragma once

#include "core/platform/share_manager.h"
#include "core/screens/node.h"

class Image;

/// The sheet from which every share leaves. `ShareManager` holds what is shared; this asks where to.
class ShareNode : public Node, public ShareSheet {
 public:
  void Open() override;
  void PhysicClose() override { CloseClick(); }
  void ShowPreview(const Preview& preview) override;

 private:
  void Share(SharePlatform platform, WechatShareScene wechatScene);
  void SavePhotoClick();
  void CloseClick();
  bool TryClose();

  Ref<SceneObject> btnWechat, btnWechatRound, btnQQ, btnSave;
  Ref<Image> shareImage;
  TexturePtr saveTexture;

  REFLECTED(ShareNode)
};
