#pragma once

#include "core/screens/tab_panel.h"
#include "net/protocol/protocol.h"

class Image;
class MedalRow;
class Text;
class UserCard;

/// The personal tab: the user's card and medals, and the way to everything else that is theirs.
class MainMyPanl : public TabPanel {
 public:
  void OnTabSelected(bool) override { SendRequest(); }
  bool CloseOverlay() override;

 private:
  void OnStart() override;
  void SendRequest();
  void ShowPage(const protocol::Msg_S2C& message);
  void RefreshMsgTip();
  void RefreshVipEntry();

  void OpenNode(const std::string& name);
  /// Shows a window that another feature put on the tab, by its name.
  void ShowWindow(const std::string& name);
  void OpenShop();
  void AnnounceActivities();
  void PlayIntroduction();
  void ShareBtnClick();
  void JoinCommunityBtnClick();

  Ref<UserCard> userCard;
  Ref<MedalRow> medals;
  Ref<Text> achievementTxt, readTestTxt;
  Ref<Image> vipBtnImage;
  Ref<SceneObject> messageMark, communityMark, bgScienceBtn;

  REFLECTED(MainMyPanl)
};
