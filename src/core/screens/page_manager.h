#pragma once

#include "core/screens/page.h"

/// Holds the one current page, as its first child, and the history of pages.
class PageManager : public Component {
 public:
  static constexpr const char* DefaultPageDirectoryPath = "UIResources/Page";

  static Ref<PageManager> Instance();

  /// Destroys the previous page with its nodes. Empty, with nothing changed, when there is no such template.
  Ref<Page> OpenPage(const std::string& pageName);
  template <class T>
  Ref<T> OpenPage() {
    return NodeManager::Cast<T>(OpenPage(NodeManager::NameOf<T>()));
  }
  void OpenLastPage();
  template <class T>
  Ref<T> GetPage() const {
    return GetComponentInChildren<T>();
  }

  Ref<Page> currentPage;
  /// Oldest first.
  std::vector<std::string> pageHistory;

 private:
  void OnCreate() override;
  Ref<Page> CreatePage(const std::string& pageName);
  void DestroyCurrentPage();
  void RefreshHistory(const std::string& name);

  REFLECTED(PageManager)
};
