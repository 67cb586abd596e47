#pragma once

#include "core/screens/page.h"
#include "engine/script/script_component.h"

/// A node whose class is the hot-fix module's: `<Screen with="NodeAdapter" script="GiftNode">`.
class NodeAdapter : public Scripted<Node> {
 public:
  void UIAdapt() override;
  void Init() override;
  void Open() override;
  void EnterAnimationEndAction() override;
  void ExitAnimationEndAction() override;
  void RequestData() override;
  void Close(bool isActiveClose) override;

  REFLECTED(NodeAdapter)
};

/// A page whose class is the hot-fix module's.
class PageAdapter : public Scripted<Page> {
 public:
  void RefreshAdaptUI() override;
  void Init() override;
  void Open() override;
  void Close() override;

  REFLECTED(PageAdapter)
};
