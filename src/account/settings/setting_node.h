#pragma once

#include "core/platform/share_manager.h"
#include "core/screens/secondary_window.h"
#include "net/protocol/protocol.h"

class Text;
class Toggle;

/// The settings: this device's switches, upkeep, and the way to the account's screens.
class SettingNode : public Node {
 public:
  void Init() override;
  void Open() override;
  void ShowSettings();

 private:
  void OpenNode(const std::string& name);
  void SetEyeShield(bool isOn);
  void SetCalendar(bool isOn);
  void SetColourBlind(bool isOn);
  void SetPush(bool isOn);
  void CheckVersion();
  void CheckVersionResult(const protocol::Msg_S2C& message);
  void Recommend() { RecommendToFriends(); }
  void ExitLogin();

  Ref<Toggle> radioBtnEye, radioCalendar, colorRadio, pushSwitch;
  Ref<Text> clearCacheTxt, versionTxt;

  REFLECTED(SettingNode)
};

/// Asks the server to put the user's deleted books back.
class RecoveryPanl : public SecondaryWindow {
  void OnCreate() override;
  void ConfirmBtnClick();

  Ref<Text> descriibe;

  REFLECTED(RecoveryPanl)
};

/// Deletes the downloads, the user's own books, every stored setting and the saved login.
class ClearCachePanl : public SecondaryWindow {
 public:
  /// "500kb", "12M" or "1.5G".
  static std::string SizeText(int64_t bytes);
  static std::string GetCache();

 private:
  static int64_t CacheBytes();
  void OnEnableImpl() override;
  void ConfirmBtnClick();
  Routine AwaitEmptyCache();

  Ref<Text> descriibe;

  REFLECTED(ClearCachePanl)
};
