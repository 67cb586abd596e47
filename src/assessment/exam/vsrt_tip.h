#pragma once

#include "util/hot_fix.h"

class Button;
class CommonAnimationNew;
class Text;

/// The plan tab's invitation to the certification exam: a sealed letter that opens when tapped, and a button to the
/// exam's home. The plan tab decides when it shows and fills its `count`.
class VsrtTip : public HotFixBaseInheritMono {
 private:
  void OnCreate() override;
  void OpenLetter();
  void ToExam();

  Ref<CommonAnimationNew> ca1, ca2, ca3, ca4;
  /// What the sealed letter shows, hidden once it opens.
  std::vector<Ref<SceneObject>> gos;
  Ref<Button> btn1, btn2;
  Ref<Text> userName, count;
  bool isOpen = false;

  REFLECTED(VsrtTip)
};
