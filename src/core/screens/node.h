#pragma once

#include "core/screens/ui_switch_animation.h"
#include "engine/assets/bundle.h"
#include "engine/io/json.h"
#include "util/hot_fix.h"

enum class NaviBarStyle { Show, Hide, NoEffect };
enum class StatuBarFontStyle { Light, Black, NoEffect, Hide };

/// A screen or pop-up above the current page, opened through `NodeManager`. Overrides call the base first.
class Node : public HotFixBaseInheritMono {
 public:
  /// Keeps `main` clear of the status bar.
  virtual void UIAdapt();
  /// Once, after the template is built. Leaves the node hidden.
  virtual void Init();
  /// Each time it is opened.
  virtual void Open();
  virtual void EnterAnimationEndAction();
  virtual void ExitAnimationEndAction() {}
  /// After the node has come in: the place for its requests.
  virtual void RequestData() {}
  /// The back key.
  virtual void PhysicClose();
  /// An active close plays the exit movement first; a passive one destroys the node at once.
  virtual void Close(bool isActiveClose = true);

  /// False, with nothing run, while a movement is playing.
  bool PlayAnimation(bool isEnter, Action callback = {});
  /// For a node opened without its entry: comes in place at once, without its movement in or that of the node below,
  /// as after a wait that the user has sat through already.
  void EnterAtOnce();
  /// An active close has begun, and the node will soon be gone.
  bool IsLeaving() const { return isLeaving; }
  Routine WaitUntilSwitchAnimationCompleted();
  void UIAdaptBySafeArea();

  StatuBarFontStyle StatuBarStyle() const { return statuBarStyle; }
  void SetStatuBarStyle(StatuBarFontStyle style);
  /// The styles of the node opened last.
  static NaviBarStyle CurNavBarStyle();
  static StatuBarFontStyle CurStatusBarStyle();

  // What lies in the node's own folder.
  void SetSpriteAB(BundlePtr bundle) { spriteAB = std::move(bundle); }
  const BundlePtr& GetSpriteAB() const { return spriteAB; }
  SpritePtr GetSpriteByDefaultAB(const std::string& spriteName) const;
  Json GetJsonData(const std::string& jsonName) const;
  Ref<SceneObject> GetPrefab(const std::string& gameObjectName, const Ref<SceneObject>& parent = nullptr) const;

  bool isRecordTrack = true;
  StatuBarFontStyle statuBarStyle = StatuBarFontStyle::Black;
  NaviBarStyle NavBarStyle = NaviBarStyle::Show;
  OptionalRef<SceneObject> main, btnClose, maskLayer;
  OptionalRef<UISwitchAnimation> animationMian;
  bool isClickMaskClose = false;
  bool isRespondDeviceKeyboard = true;
  std::string nodePath, directoryPath;

 protected:
  /// Makes the bars follow the top node, unless the close was passive.
  static void RefreshStatus(bool isActiveClose);

 private:
  void PlayLastButOneNodeAnim(bool isOpen) const;
  void CloseNode(bool isActiveClose);

  BundlePtr spriteAB;
  bool isLeaving = false;

  REFLECTED(Node)
};
