/*
 * Offers each screen callback to the script under the method's own name, and runs the `Node` or
 * `Page` version only when `Forward` returns false. The base call is qualified, since an
 * unqualified one would dispatch back to the adapter and recurse.
 */
#include "core/hot_fix_adapters.h"

REFLECT(NodeAdapter, Node, script)
REFLECT(PageAdapter, Page, script)

void NodeAdapter::UIAdapt() {
  if (!Forward("UIAdapt")) Node::UIAdapt();
}

void NodeAdapter::Init() {
  if (!Forward("Init")) Node::Init();
}

void NodeAdapter::Open() {
  if (!Forward("Open")) Node::Open();
}

void NodeAdapter::EnterAnimationEndAction() {
  if (!Forward("EnterAnimationEndAction")) Node::EnterAnimationEndAction();
}

void NodeAdapter::ExitAnimationEndAction() {
  if (!Forward("ExitAnimationEndAction")) Node::ExitAnimationEndAction();
}

void NodeAdapter::RequestData() {
  if (!Forward("RequestData")) Node::RequestData();
}

void NodeAdapter::Close(bool isActiveClose) {
  // The flag travels as the script method's single argument.
  if (!Forward("Close", {isActiveClose})) Node::Close(isActiveClose);
}

void PageAdapter::RefreshAdaptUI() {
  if (!Forward("RefreshAdaptUI")) Page::RefreshAdaptUI();
}

void PageAdapter::Init() {
  if (!Forward("Init")) Page::Init();
}

void PageAdapter::Open() {
  if (!Forward("Open")) Page::Open();
}

void PageAdapter::Close() {
  if (!Forward("Close")) Page::Close();
}
