#pragma once

#include "core/screens/node.h"

/// Opens, finds and closes nodes. They are children of the current page, and the last one is on top.
namespace NodeManager {

inline constexpr const char* DefaultNodeDirectoryPath = "UIResources/Node";

/// Reuses a node of that name if there is one. Empty when there is no such template.
Ref<Node> OpenNode(const std::string& nodePath, const std::string& directoryPath = DefaultNodeDirectoryPath,
                   bool isAutoPlayEnter = true, bool isCloseLastNode = false);
Ref<Node> OpenFloatNode(const std::string& nodePath, const std::string& directoryPath = DefaultNodeDirectoryPath);
Ref<Node> GetNode(const std::string& nodeName);
void CloseNode(const std::string& nodeName, bool isActiveClose = true);

/// Without `isContainSelf`, the current node is passed over.
Ref<Node> GetLastNode(bool includeInactive = false, bool isContainSelf = true);
Ref<Node> GetLastButOneNode(bool includeInactive = false, bool isContainSelf = true);
Ref<Node>& CurrentNode();

/// Moves the node out of its page, so that it survives page changes.
void DontDestroyAtChangePage(const Ref<Node>& node);

/// The node or page as a `T`; throws if it is something else.
template <class T>
Ref<T> Cast(const Ref<Component>& screen) {
  return FromValue<Ref<T>>(Owner(screen));
}

template <class T>
std::string NameOf() {
  return std::string(T::StaticType().Name());
}

// The same, for the node that is named after class `T`.

template <class T>
Ref<T> OpenNode(bool isAutoPlayEnter = true, bool isCloseLastNode = false,
                const std::string& directoryPath = DefaultNodeDirectoryPath) {
  return Cast<T>(OpenNode(NameOf<T>(), directoryPath, isAutoPlayEnter, isCloseLastNode));
}
template <class T>
Ref<T> OpenFloatNode(const std::string& directoryPath = DefaultNodeDirectoryPath) {
  return OpenNode<T>(true, false, directoryPath);
}
template <class T>
Ref<T> GetNode() {
  return Cast<T>(GetNode(NameOf<T>()));
}
template <class T>
void CloseNode(bool isActiveClose = true) {
  CloseNode(NameOf<T>(), isActiveClose);
}

}  // namespace NodeManager
