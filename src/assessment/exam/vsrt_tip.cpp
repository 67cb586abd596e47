/*
 * Plays a letter-opening sequence on a tap and leads to the exam's home. Each animation starts the
 * next through its end action, and `isOpen` is never reset, so the letter opens once per object.
 */
#include "assessment/exam/vsrt_tip.h"

#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "widgets/animation/common_animation_new.h"

REFLECT(VsrtTip, HotFixBaseInheritMono, ca1, ca2, ca3, ca4, gos, btn1, btn2, userName, count)

void VsrtTip::OnCreate() {
  HOTFIX();
  userName->SetText(UserInfoModel::Instance()->NickName() + ":");
  btn1->onClick.Add(this, &VsrtTip::OpenLetter);
  btn2->onClick.Add(this, &VsrtTip::ToExam);
}

void VsrtTip::OpenLetter() {
  HOTFIX();
  // The lists are checked because `front` on an empty one is undefined; the tap then changes
  // nothing.
  if (isOpen || ca1->angleAnimationList.empty() || ca3->pointAnimationList.empty()) return;
  isOpen = true;
  for (const Ref<SceneObject>& sealed : gos) sealed->SetActive(false);
  // The flap turns open, the letter rises out of it with its seal, and then the button comes.
  ca1->angleAnimationList.front()->endAction = {this, [this] {
                                                  ca2->PlayPoint(0);
                                                  ca3->pointAnimationList.front()->endAction = {
                                                      this, [this] { ca4->PlayScale(0); }};
                                                  ca3->PlayPoint(0);
                                                }};
  // Started only after its end action is in place; otherwise a very short turn could end with
  // nothing to follow it.
  ca1->PlayAngle(0);
}

void VsrtTip::ToExam() {
  HOTFIX();
  NodeManager::OpenFloatNode("VSRTAuthenticationNode");
  Host()->SetActive(false);
}
