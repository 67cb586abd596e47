#pragma once

#include "core/screens/node.h"

/// A panel that opens over its node's content, pushes it aside and takes the back key while it is the top layer
/// (`InputUtils::GetTouchEscape`). Activate its object to show it.
class SecondaryWindow : public HotFixBaseInheritMono {
 public:
  void Close();
  /// Whether this is the top window of the top node.
  bool LastIsSelf();

  /// The enclosing node, unless the template names another.
  OptionalRef<Node> baseNode;
  OptionalRef<SceneObject> btnClose;
  /// The window that this one opens over, if any.
  OptionalRef<SecondaryWindow> lastWindow;
  /// The one on its own object, unless the template names another.
  OptionalRef<UISwitchAnimation> switchAnimation;
  bool isRespondDeviceKeyboard = true;
  /// Whether the node below is pushed aside.
  bool isPlayNodeCa = true;
  /// Runs each time the window closes.
  Callback<> action;

 protected:
  virtual void OnEnableImpl() {}
  virtual void UpdateImpl() {}
  void OnEnable() override;
  void OnStart() override;

 private:
  void Update() final;
  void PlayLastAnim(bool isOpen);

  REFLECTED(SecondaryWindow)
};
