#pragma once

#include "core/screens/node.h"

class Button;
class Image;
class Text;

/// The introduction's notice: shown until the user acknowledges it, which is possible only after five seconds.
class NewFissionPromotionTipsPanel : public HotFixBaseInheritMono {
 public:
  void Init();
  void Open();
  void OnKnowClick();
  void Close();
  Routine CalCulateTime();

 private:
  void SetButton(bool isReady);

  Ref<SceneObject> m_bg;
  Ref<Button> m_btn_know;
  Ref<Image> m_btn_image;
  Ref<Text> m_txt_know;
  std::string Savekey;
  int m_CutDownTimer = 0;

  REFLECTED(NewFissionPromotionTipsPanel)
};

/// The referral campaign as every entry shows it: what it is, how to take part, and the way to the earnings.
class NewFissionPromotionNode : public Node {
 public:
  void Init() override;
  void Open() override;
  void Close(bool isActiveClose = true) override;
  void OpenEarnings();

 private:
  Ref<NewFissionPromotionTipsPanel> m_tips_panel;

  REFLECTED(NewFissionPromotionNode)
};
