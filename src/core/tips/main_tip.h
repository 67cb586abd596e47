#pragma once

#include "core/screens/ui_switch_animation.h"
#include "util/hot_fix.h"

/// A pop-up of the home screen that waits its turn in `MainTipMangeer`. By default each user sees it once.
class MainTip : public HotFixBaseInheritMono {
 public:
  /// Joins the queue.
  virtual void Init();
  /// Answers, now or later, whether it wants to be shown.
  virtual void IsOpen(Callback<bool> action);
  virtual void Open();
  virtual void Close();

  int weightId = 0;
  OptionalRef<UISwitchAnimation> anim;
  Callback<> openAction, closeAction;
  OptionalRef<SceneObject> btnClose, btnGo;

 private:
  std::string ShownKey() const;

  REFLECTED(MainTip)
};

/// Shows the queued pop-ups one after another, each only when the one before has closed.
class MainTipMangeer : public Object {
 public:
  static Ref<MainTipMangeer> Instance();

  void Init() { tips.clear(); }
  void Add(const Ref<MainTip>& mainTip);
  void RemoveTip(const Ref<MainTip>& mainTip);
  void Open() { OpenTip(0); }
  void OpenTip(int index);
  /// Lightest first.
  void Sort();

 private:
  std::vector<Ref<MainTip>> tips;
};
