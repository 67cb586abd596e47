#pragma once

#include <functional>

#include "core/screens/node_manager.h"
#include "core/screens/page_manager.h"

/// The home screen as the other features see it: its tabs, its page, and the parts of it that they own. The home
/// feature fills the hooks in its `Install()`.
namespace HomeScreen {

inline constexpr const char *kNodeName = "MainNode", *kPageName = "MainPage";
/// The instructions for the reading aids, which other tabs open too.
inline constexpr const char* kHelpNode = "HelpInstructionsNode";
inline constexpr int kPlanTab = 1, kShelfTab = 2, kCoursesTab = 3, kMeTab = 4;

struct Hooks {
  /// Every road home goes through here. Opens the home page on that tab.
  std::function<void(int tab)> openMainPage;
  /// Selects a tab of the home screen that is open. A number that is none does nothing.
  std::function<void(int tab)> selectTab;
  /// Points at the bookshelf tab and shows its guide, or takes that guide away.
  std::function<void(bool isShow)> readTabGuide;
  /// The hint at the library, once for each user. `bookId` is that of a detail page that has just closed, or 0.
  std::function<void(int64_t bookId)> showLibraryGuide;
  /// The personal membership offer, for a user who may have it.
  std::function<void()> showPersonalizedNode;
  /// Raised when a home screen has been set up, for what other features do then.
  Signal<> initialised;
};

inline Hooks& Current() { return Service<Hooks>(); }

/// Empty unless the home screen exists.
inline Ref<Node> Find() { return NodeManager::GetNode(kNodeName); }

/// A tab's panel or one of the overlays, by its class; empty for a panel that has not been selected yet, or when
/// there is no home screen.
template <class T>
Ref<T> Part() {
  const Ref<Node> home = Find();
  return home ? home->GetComponentInChildren<T>(Search::IncludeInactive) : Ref<T>();
}

/// Moves `window` into the home's overlay, once: the tab bar lies below the tabs' panels, so only there does a window
/// cover and dim all of the home. Does nothing when there is no home screen.
inline void LayOver(const Ref<SceneObject>& window) {
  const Ref<Node> home = Find();
  const Ref<SceneObject> overlay = home ? home->Host()->FindDescendant("overlay") : Ref<SceneObject>();
  if (overlay && window->Parent() != overlay) window->SetParent(overlay);
}

/// Whether the page under the home screen is the current one.
inline bool IsPageOpen() {
  const Ref<Page> page = PageManager::Instance()->currentPage;
  return page && page->Name() == kPageName;
}

inline void OpenMainPage(int tab) { Current().openMainPage(tab); }
inline void ShowPersonalizedNode() {
  if (Find()) Current().showPersonalizedNode();
}
inline void SelectTab(int tab) {
  if (Find()) Current().selectTab(tab);
}

}  // namespace HomeScreen
