/*
 * Swaps full-screen pages. `OpenPage` gets a page from `CreatePage`, which returns one that exists
 * or builds a new one, tears down the old one and updates the history; the page is then put lowest
 * and opened. `OpenLastPage` goes back through that same path.
 */
#include "core/screens/page_manager.h"

#include <filesystem>

#include "core/assets/bundle_manager.h"
#include "core/media/audio_manager.h"
#include "util/log_utils.h"

REFLECT(PageManager, Component, OpenLastPage)

namespace {
std::string FolderOf(const std::string& pageName) { return PageManager::DefaultPageDirectoryPath + ("/" + pageName); }
}  // namespace

Ref<PageManager> PageManager::Instance() { return Service<Ref<PageManager>>(); }

void PageManager::OnCreate() { Service<Ref<PageManager>>() = this; }

Ref<Page> PageManager::OpenPage(const std::string& pageName) {
  const Ref<Page> page = CreatePage(pageName);
  if (!page) return page;
  // Keeps the page beneath nodes that hang directly on the manager.
  page->Host()->SetAsFirstSibling();
  page->Open();
  if (page && page != currentPage) AudioManager::Instance()->PlayMusic(pageName, FolderOf(pageName));
  return page;
}

void PageManager::OpenLastPage() {
  // A copy, since `RefreshHistory` may change the vector while the name is still in use.
  if (pageHistory.size() > 1) OpenPage(std::string(pageHistory.rbegin()[1]));
}

Ref<Page> PageManager::CreatePage(const std::string& pageName) {
  if (pageName.empty()) return nullptr;
  // The current page is not rebuilt, though `OpenPage` still runs its `Open` again.
  if (currentPage && currentPage->Name() == std::filesystem::path(pageName).stem()) return currentPage;
  const Ref<Page> first = GetComponentInChildren<Page>(Search::IncludeInactive);
  if (first && first->Name() == pageName) return first;

  const auto [object, sprites] = BundleManager::Instance()->GetScreen(FolderOf(pageName));
  // The old page is still untouched here, so a failed load leaves it in place.
  if (!object) return nullptr;
  const Ref<Page> page = object->GetComponent<Page>();
  if (!page) {
    FrameworkNecessaryUtils::Log("找不到预制体上包含的Page组件: " + pageName);
    object->Destroy();
    return nullptr;
  }
  page->InitData(sprites, FolderOf(pageName));
  FrameworkNecessaryUtils::AttachAndReset(object, Host());
  DestroyCurrentPage();
  RefreshHistory(pageName);
  // Set after the old page is torn down, which reads this field, and before `Init`, so that nodes
  // opened there attach to the new page.
  currentPage = page;
  page->Init();
  return page;
}

void PageManager::DestroyCurrentPage() {
  const Ref<Page> old = currentPage;
  if (!old) return;
  // Closed while its object is still whole, so that overrides can clean up.
  old->Close();
  AudioManager::Instance()->ClearAllTempAudio();
  old->Host()->Destroy();
}

void PageManager::RefreshHistory(const std::string& name) {
  const auto entry = std::ranges::find(pageHistory, name);
  // A name not found is at distance 0 and is appended. With A, B, C in the history, opening A cuts
  // it back to A alone.
  if (pageHistory.end() - entry <= 1) {
    pageHistory.push_back(name);
  } else {
    pageHistory.erase(entry + 1, pageHistory.end());
  }
}
