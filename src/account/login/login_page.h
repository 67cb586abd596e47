#pragma once

#include "core/screens/page.h"

/// The page under the login screen: the logo, or the day's calendar leaf.
class LoginPage : public Page {
 public:
  /// Set by a logout, after which the saved token is not tried again in this run.
  static bool& IsManuallyLogin();

  void Open() override;

 private:
  void ShowContent();

  Ref<SceneObject> logoContent, calenderContent;

  REFLECTED(LoginPage)
};
