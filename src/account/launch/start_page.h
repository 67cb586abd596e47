#pragma once

#include "core/screens/page.h"
#include "engine/io/http.h"
#include "net/protocol/protocol.h"

class Image;
class LayoutElement;
class Text;

/// The maintenance notice: paragraphs and pictures, as the server sent them.
class StartPageUpdatePnl : public HotFixBaseInheritMono {
 public:
  void Show(const Json& notice);

 private:
  void LoadTextContent(const std::string& content, const std::string& type);
  /// A short notice takes only the room it needs; a long one scrolls.
  void FitNotice();
  void Quit();

  Ref<Text> contentTxtPf;
  Ref<Image> imagePf;
  Ref<SceneObject> contentParent;
  Ref<LayoutElement> scroller;
  float contentDefaultWidth = 720;

  REFLECTED(StartPageUpdatePnl)
};

/// Carries the app from launch to the login page: consent, the network, the server's status, the version, the bundles.
class StartPage : public Page {
 public:
  /// Empty once the login page has replaced it.
  static Ref<StartPage> Instance();

  void Open() override;
  /// Fetches the bundles that have changed, and enters. An empty address means this channel's own.
  void CheckNewVersion(std::string bundleUrl = "");
  void VersionUpdateFinish(const std::string& version);
  void EnterApp();

 private:
  void Launch();
  void DelayUpdate();
  void CheckServerStatus();
  void TakeServerStatus(const HttpResponse& response);
  void ServerMaintain(const std::string& updateContent);
  void RequestAppInfo();
  void CheckLargeVersion(const protocol::Msg_S2C& message);
  void OfferVersion(const protocol::RequestAppInfo_S2C& appInfo);
  void CompareBundles(const std::string& bundleUrl, const HttpResponse& manifest);
  void NecessaryInit();

  Ref<StartPageUpdatePnl> updatePnl;
  /// Turns while the launch waits on the network, and not while a question waits on the user.
  Ref<SceneObject> spinner;

  REFLECTED(StartPage)
};
