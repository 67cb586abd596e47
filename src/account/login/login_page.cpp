/*
 * Puts the login node over a page that shows either a logo or a calendar, choosing between them
 * again at each opening.
 */
#include "account/login/login_page.h"

#include "account/login/login_node.h"
#include "core/eternal_game_object.h"
#include "core/user_info_model.h"

REFLECT(LoginPage, Page, logoContent, calenderContent)

bool& LoginPage::IsManuallyLogin() {
  struct Flag {
    bool isSet = false;
  };
  return Service<Flag>().isSet;
}

void LoginPage::Open() {
  HOTFIX();
  Page::Open();
  ShowContent();
  NodeManager::OpenNode<LoginNode>();
}

void LoginPage::ShowContent() {
  HOTFIX();
  // A first run shows the logo even when a calendar is set.
  const bool showsCalendar = !EternalGameObject::Instance()->firstRun && UserInfoModel::IsSetCalendar();
  logoContent->SetActive(!showsCalendar);
  calenderContent->SetActive(showsCalendar);
}
