/*
 * Looks nodes up in the scene under the page manager's object on each call, so there is no
 * separate list to keep in step; the one piece of shared state is the reference to the current
 * node. Opening goes through `CreateNode`, which reuses or builds the node, then raises it, runs
 * `Open` and plays its entry. Only when that entry has ended does the node become the current one,
 * and the previous one is closed then if asked.
 */
#include "core/screens/node_manager.h"

#include <filesystem>

#include "core/assets/bundle_manager.h"
#include "core/screens/page_manager.h"
#include "util/log_utils.h"

namespace NodeManager {
namespace {

/// Bottom first.
std::vector<Ref<Node>> AllNodes(bool includeInactive) {
  const Ref<PageManager> pages = PageManager::Instance();
  if (!pages) return {};
  return pages->Host()->GetComponentsInChildren<Node>(includeInactive ? Search::IncludeInactive : Search::ActiveOnly);
}

/// The node `depth` places under the top, or one further if that is the current node and it is to be passed over.
Ref<Node> FromTop(size_t depth, bool includeInactive, bool isContainSelf) {
  // With A, B and C open and C current, depth 0 without self finds C, passes over it and gives B.
  // Too few nodes give null.
  const auto nodes = AllNodes(includeInactive);
  const auto at = [&](size_t places) { return places < nodes.size() ? nodes.rbegin()[places] : nullptr; };
  return !isContainSelf && at(depth) == CurrentNode() ? at(depth + 1) : at(depth);
}

Ref<Node> CreateNode(const std::string& nodePath, const std::string& directoryPath) {
  if (nodePath.empty()) return nullptr;
  // Hidden nodes are found too. A reused node keeps its state, and `Init` does not run again.
  if (const Ref<Node> existing = GetNode(nodePath)) {
    // One that has slid out and is only waiting to be destroyed would take the new opening with it.
    if (!existing->IsLeaving() || existing->animationMian->isSwitchAnimPlaying) return existing;
    existing->Host()->Destroy();
  }

  const auto [object, sprites] = BundleManager::Instance()->GetScreen(directoryPath + "/" + nodePath);
  if (!object) return nullptr;
  const Ref<Node> node = object->GetComponent<Node>();
  if (!node) {
    FrameworkNecessaryUtils::Log("找不到预制体上包含的Node组件: " + object->Name());
    object->Destroy();
    return nullptr;
  }
  // Set before `Init`, so that an override can already load from the node's own folder.
  node->SetSpriteAB(sprites);
  node->nodePath = nodePath;
  node->directoryPath = directoryPath;
  const Ref<PageManager> pages = PageManager::Instance();
  // Under the page's object the node is destroyed along with the page. Before there is a page, it
  // hangs on the manager itself.
  FrameworkNecessaryUtils::AttachAndReset(object, pages->currentPage ? pages->currentPage->Host() : pages->Host());
  node->Init();
  return node;
}

void CloseLastNodeAndRefreshData(bool isCloseLastNode, const Ref<Node>& node, Ref<Node> lastNode) {
  // A passive close skips the exit movement. Reopening the current node must not close it, hence
  // the comparison.
  if (isCloseLastNode && lastNode && lastNode != node) lastNode->Close(false);
  CurrentNode() = node;
}

}  // namespace

Ref<Node> OpenNode(const std::string& nodePath, const std::string& directoryPath, bool isAutoPlayEnter,
                   bool isCloseLastNode) {
  const Ref<Node> node = CreateNode(nodePath, directoryPath);
  // A node in mid-movement is handed back as it is, neither raised nor opened again.
  if (!node || (node->animationMian && node->animationMian->isSwitchAnimPlaying)) return node;
  node->Host()->SetAsLastSibling();
  node->Open();
  // `Open` is virtual and may have got rid of the node.
  if (!node) return node;
  // `CurrentNode()` is read when the entry has ended, not here, so the node closed is the one
  // current at that moment.
  const Action entered = [=] { CloseLastNodeAndRefreshData(isCloseLastNode, node, CurrentNode()); };
  if (isAutoPlayEnter) {
    node->PlayAnimation(true, entered);
  } else {
    entered();
  }
  return node;
}

Ref<Node> OpenFloatNode(const std::string& nodePath, const std::string& directoryPath) {
  return OpenNode(nodePath, directoryPath, true, false);
}

Ref<Node> GetNode(const std::string& nodeName) {
  // Takes the second of several comma-separated parts, or the whole string if there is no comma:
  // "x,UI/Foo.prefab,y" and "Foo" both give "Foo". Of several nodes with one name, the lowest is
  // found.
  const std::string afterComma = nodeName.substr(nodeName.find(',') + 1);
  const std::string name = std::filesystem::path(afterComma.substr(0, afterComma.find(','))).stem();
  const auto nodes = AllNodes(true);
  const auto found = std::ranges::find(nodes, name, [](const Ref<Node>& node) { return node->Name(); });
  return found == nodes.end() ? nullptr : *found;
}

void CloseNode(const std::string& nodeName, bool isActiveClose) {
  if (const Ref<Node> node = GetNode(nodeName)) node->Close(isActiveClose);
}

Ref<Node> GetLastNode(bool includeInactive, bool isContainSelf) { return FromTop(0, includeInactive, isContainSelf); }
Ref<Node> GetLastButOneNode(bool includeInactive, bool isContainSelf) {
  return FromTop(1, includeInactive, isContainSelf);
}

Ref<Node>& CurrentNode() {
  // A local type gives this reference a service slot of its own.
  struct Stack {
    Ref<Node> currentNode;
  };
  return Service<Stack>().currentNode;
}

// The manager's object is still where `AllNodes` searches, so the node can be found and closed as
// before.
void DontDestroyAtChangePage(const Ref<Node>& node) { node->Host()->SetParent(PageManager::Instance()->Host()); }

}  // namespace NodeManager
