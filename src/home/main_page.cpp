/*
 * Carries the wanted tab across the opening of the page: the number is left in a shared record
 * before the page opens, then read back and handed to the home screen.
 */
#include "home/main_page.h"

#include "core/screens/page_manager.h"
#include "engine/platform/milestones.h"
#include "home/main_node.h"

REFLECT(MainPage, Page)

namespace {
struct Opening {
  int tabIndex = MainNode::kPlanTab;
};
}  // namespace

void MainPage::OpenMainPage(int tabIndex) {
  HOTFIX_STATIC(tabIndex);
  Service<Opening>().tabIndex = tabIndex;
  PageManager::Instance()->OpenPage<MainPage>();
}

void MainPage::Open() {
  HOTFIX();
  Page::Open();
  Milestones::TellAtNextPicture("home");
  Milestones::TellAtCompletePicture("home-complete");
  if (const auto home = NodeManager::OpenNode<MainNode>()) home->OpenMainNode(Service<Opening>().tabIndex);
}
