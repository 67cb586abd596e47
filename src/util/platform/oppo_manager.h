#pragma once

#include "engine/base/signal.h"
#include "engine/reflect/reflect.h"

/// The phone maker's game centre. A request replaces the callback of the last one of its kind.
class OPPOManager : public Object {
 public:
  struct SDKCallBack {
    bool isSuccess = false;
    std::string result;
    int failed = 0;
  };
  struct UserInfo {
    std::string json;
  };
  /// The token and the account's id are empty unless the request succeeded.
  struct AppInfo {
    std::string token, ssoid, json;
  };

  OPPOManager();
  static Ref<OPPOManager> Instance();

  void Login(Callback<const SDKCallBack&> action);
  void GetTokenAndSsoid(Callback<const AppInfo&> action);
  void GetUserInfo(Callback<const UserInfo&> action);
  void Pay(const std::string& order, const std::string& attach, int amount, const std::string& productName,
           const std::string& productDes, bool useCachePay, const std::string& callBackServerUrl,
           Callback<const SDKCallBack&> action);
  void Quit();

 private:
  // The game centre's answers.
  void InitBack(bool result, const std::string& info);
  void LoginBack(bool result, const std::string& resultInfo, int failedInfo);
  void PayBack(bool result, const std::string& resultInfo, int failedInfo);
  void GetUserInfoBack(bool result, const std::string& resultInfo, int failedInfo);
  void GetTokenAndSsoidBack(bool result, const std::string& resultInfo, int failedInfo);

  Callback<const SDKCallBack&> loginAction, payAction;
  Callback<const UserInfo&> getUserInfoAction;
  Callback<const AppInfo&> getTokenAndSsoidAction;

  REFLECTED(OPPOManager)
};
