/*
 * Shows a campaign page with a notice that is acknowledged once per user. The node passes Init and
 * Open on to the panel, which stays hidden if Prefs already holds this user's mark. Otherwise the
 * notice scales in, and only then does the countdown routine start. At zero the button unlocks,
 * and pressing it writes the mark and scales the notice out. Init has to run first, as it builds
 * the key and fetches the image that SetButton tints.
 */
#include "activities/referral/new_fission_promotion_node.h"

#include "activities/referral/fission_promotion_node.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

REFLECT(NewFissionPromotionTipsPanel, HotFixBaseInheritMono, m_bg, m_btn_know, m_txt_know, OnKnowClick)
REFLECT(NewFissionPromotionNode, Node, m_tips_panel, OpenEarnings)

namespace {

constexpr const char* kTipsKey = "my_NewFissionPromotionTipsPanel_key_";
constexpr int kReadingSeconds = 5;
constexpr float kScaleSeconds = 0.2f;
constexpr Color kWaiting{0, 0, 0, 0.2f};
constexpr Color kReady{0.23529412f, 0.70980394f, 0.3764706f, 1};

}  // namespace

void NewFissionPromotionNode::Init() {
  HOTFIX();
  Node::Init();
  m_tips_panel->Init();
}

void NewFissionPromotionNode::Open() {
  HOTFIX();
  Node::Open();
  m_tips_panel->Open();
}

void NewFissionPromotionNode::Close(bool isActiveClose) {
  HOTFIX(isActiveClose);
  Node::Close(isActiveClose);
}

void NewFissionPromotionNode::OpenEarnings() {
  HOTFIX();
  FissionPromotionNode::OpenNode();
}

void NewFissionPromotionTipsPanel::Init() {
  HOTFIX();
  m_btn_image = m_btn_know->GetComponent<Image>();
  // The user's id ends the key, so another account on the same device still gets the notice.
  Savekey = kTipsKey + UserInfoModel::Instance()->UserId();
  m_bg->SetLocalScale(Vec3(0));
  SetActive(false);
  m_btn_know->onClick.RemoveAll(this);
  m_btn_know->onClick.Add(this, [this] { OnKnowClick(); });
  SetButton(false);
}

void NewFissionPromotionTipsPanel::SetButton(bool isReady) {
  m_btn_know->SetInteractable(isReady);
  m_btn_image->SetColor(isReady ? kReady : kWaiting);
}

void NewFissionPromotionTipsPanel::Open() {
  HOTFIX();
  if (Prefs::GetInt(Savekey) != 0) return;
  SetActive(true);
  m_CutDownTimer = kReadingSeconds;
  m_txt_know->SetText(Format("我知道了({0}s)", m_CutDownTimer));
  Tween::Scale(m_bg, 1, kScaleSeconds).OnComplete([this] { StartRoutine(CalCulateTime()); });
}

Routine NewFissionPromotionTipsPanel::CalCulateTime() {
  HOTFIX_ROUTINE();
  // From 5 the label counts down to 1s; the fifth wait brings the count to 0, which unlocks the
  // button and ends the loop.
  while (m_CutDownTimer >= 1) {
    co_await WaitSeconds(1);
    --m_CutDownTimer;
    if (m_CutDownTimer == 0) {
      m_txt_know->SetText("我知道了");
      SetButton(true);
    } else {
      m_txt_know->SetText(Format("我知道了({0}s)", m_CutDownTimer));
    }
  }
}

void NewFissionPromotionTipsPanel::OnKnowClick() {
  HOTFIX();
  Close();
}

void NewFissionPromotionTipsPanel::Close() {
  HOTFIX();
  // Written before the closing tween, so the acknowledgement does not depend on the animation
  // finishing.
  Prefs::SetInt(Savekey, 1);
  Tween::Scale(m_bg, 0, kScaleSeconds).OnComplete([this] {
    SetActive(false);
    StopAllRoutines();
  });
}
