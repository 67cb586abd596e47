#pragma once

#include "engine/base/signal.h"
#include "engine/render/texture.h"
#include "util/hot_fix.h"

enum class ShareType { Image, Url, Text };
enum class WechatShareScene { Friend, FriendRound, Favorite };
enum class SharePlatform { QQ, Wechat };
enum class ShareResult { Success, Failed, Cancel, UserCancel };

/// What the share sheet of the home feature implements, to be told what to show once it has opened.
class ShareSheet {
 public:
  static constexpr const char* kNodeName = "ShareNode";

  struct Preview {
    bool showsBackground = false;
    /// A picture or a whole screen, or else a part of the screen. Either may be null.
    TexturePtr picture, localPicture;
    /// What the save button stores; null hides the button.
    TexturePtr pictureToSave;
  };

  virtual void ShowPreview(const Preview& preview) = 0;

 protected:
  ~ShareSheet() = default;
};

/// Prepares a share for the share panel, sends it to the messenger or QQ, and reports how it went.
/// `component` names the sharing screen for the server; titles and contents are text ids or plain.
class ShareManager : public HotFixBaseInheritMono {
 public:
  using ResultAction = Callback<ShareResult>;

  static Ref<ShareManager> Instance();

  void OpenSharePanelForUrl(const std::string& component, const std::string& title, const std::string& url,
                            const std::string& content, ResultAction resultAction = {});
  /// With `saveT2d`, the panel offers to save that picture.
  void OpenSharePanelForImage(const std::string& component, const TexturePtr& t2d, ResultAction resultAction = {},
                              const TexturePtr& saveT2d = nullptr);
  void OpenSharePanelForText(const std::string& component, const std::string& content, ResultAction resultAction = {});
  /// Shares a link to an upload of the screen. `objs` are shown in the picture only.
  void OpenSharePanelForPrintScreen(const std::string& component, const std::string& title, const std::string& content,
                                    const std::vector<Ref<SceneObject>>& objs, ResultAction resultAction,
                                    bool isSaveNative);
  /// The same for the area of `rect`, widened by `border`.
  void PrintScreenLocal(const std::string& component, const std::string& title, const std::string& content,
                        ResultAction resultAction, const Ref<SceneObject>& rect, Vec2 border, bool isSaveNative);

  // The panel's buttons: what is prepared goes to the messenger, or to QQ.
  void Share(WechatShareScene scene);
  void Share();
  /// Ends the share with a tip, and tells whoever began it.
  void SendEvent(ShareResult result);

  void WechatShareImage(WechatShareScene scene, const TexturePtr& texture);
  void WechatShareText(WechatShareScene scene, const std::string& content);
  void WechatShareUrl(WechatShareScene scene, const std::string& url, const std::string& title,
                      const std::string& content);
  void QQShareUrl(const std::string& url, const std::string& title, const std::string& content,
                  const std::string& imagePath = "");
  void QQShareImage(const TexturePtr& texture);

  /// The path of a built-in share picture; empty without `ifwwwLoad`.
  static std::string GetStreamingAssets(const std::string& path, bool ifwwwLoad);

  // The phone's answers.
  void WechatCallBack(const std::string& errCode);
  void QQCallBack(const std::string& errCode);

  std::string shareComponent;

 private:
  struct Prepared {
    ShareType shareType = ShareType::Text;
    std::string shareTitle, shareContent, shareUrl;
    TexturePtr shareImg;
    ResultAction shareResultAction;
  };

  void OnCreate() override;
  void OpenPanel(const std::string& component, Prepared share, const ShareSheet::Preview& preview);
  void ShareScreenshot(const std::string& component, Prepared share, const ShareSheet::Preview& preview);
  void ShareBurialPoint() const;
  void Succeed();

  Prepared prepared;

  REFLECTED(ShareManager)
};

/// Offers the app's web page in the share sheet.
void RecommendToFriends();
