#pragma once

#include "core/screens/home_screen.h"
#include "core/screens/node.h"
#include "core/screens/tab_panel.h"

class MainTip;
class Toggle;

/// The home screen: a bar of tabs whose panels slide in and out, and the guides and pop-ups that lie over all of them.
class MainNode : public Node {
 public:
  static constexpr int kPlanTab = HomeScreen::kPlanTab, kShelfTab = HomeScreen::kShelfTab,
                       kCoursesTab = HomeScreen::kCoursesTab, kMeTab = HomeScreen::kMeTab;

  /// Empty unless the home screen exists.
  static Ref<MainNode> Find();
  /// Raised when a home screen has been set up, for what other features do then.
  static Signal<>& Initialised() { return HomeScreen::Current().initialised; }

  void Init() override;
  /// Selects a tab. A number that is none does nothing.
  void OpenMainNode(int tabIndex);
  /// A tab's panel or one of the overlays, by its class; empty for a panel that has not been selected yet.
  template <class T>
  Ref<T> Part() const {
    return GetComponentInChildren<T>(Search::IncludeInactive);
  }
  /// For the back key.
  bool CloseOverlay();

  /// Points at the bookshelf tab, selects it, and shows its guide.
  void ShowReadTabGuide();
  void ReadTabGuide(bool isShow);
  void SetIntervalMaskStatus(bool isShow);
  /// The hint at the library, once for each user. `bookId` is that of a detail page that has just closed, or 0.
  void ShowLibraryGuide(int bookId);
  /// The personal membership offer, once, to a user who has finished the new-user guide and is not a member.
  void ShowPersonalizedNode();

 private:
  struct TabEntry {
    int number = 0;
    Ref<Toggle> toggle;
    std::string panelTemplate;
    Ref<TabPanel> panel;
    REFLECT_RECORD(number, toggle, panelTemplate)
  };

  TabEntry* FindTab(int number);
  void Select(TabEntry& next);
  void SetPanlAnim(const Ref<TabPanel>& leaving, const Ref<TabPanel>& coming, bool isDirect);
  Routine HeadAnim();
  void ReadTabIknowBtnClick();

  std::vector<TabEntry> tab;
  Ref<SceneObject> parent, intervalMask, readTabGuide, hand;
  std::vector<Ref<MainTip>> mainTips;
  int defaultTabNum = 0;
  Routine pointing;

  REFLECTED(MainNode)
};
