#include "core/tips/main_tip.h"

#include "core/controls/ugui_event_listener.h"
#include "core/user_info_model.h"
#include "engine/io/prefs.h"
#include "util/log_utils.h"

REFLECT(MainTip, HotFixBaseInheritMono, weightId, anim, btnClose, btnGo, Open, Close)

void MainTip::Init() {
  weightId = 0;
  if (btnClose) {
    auto& onClick = UGUIEventListener::Get(btnClose)->onClick;
    onClick.Clear();
    onClick.Add(this, [this](auto) { Close(); });
  }
  MainTipMangeer::Instance()->Add(this);
}

void MainTip::IsOpen(Callback<bool> action) { action(!Prefs::HasKey(ShownKey())); }

void MainTip::Open() {
  Prefs::SetInt(ShownKey(), 1);
  SetActive(true);
  if (anim) {
    anim->PlayEnterAnimation(openAction);
  } else {
    openAction();
  }
}

void MainTip::Close() {
  const Callback<> hide(this, [this] {
    SetActive(false);
    closeAction();
  });
  if (IsActive() && anim) {
    anim->PlayExitAnimation(hide);
  } else {
    hide();
  }
}

std::string MainTip::ShownKey() const { return UserInfoModel::Instance()->UserId() + "_" + Name(); }

Ref<MainTipMangeer> MainTipMangeer::Instance() { return &Service<MainTipMangeer>(); }

void MainTipMangeer::Add(const Ref<MainTip>& mainTip) {
  if (std::ranges::find(tips, mainTip) == tips.end()) tips.push_back(mainTip);
}

void MainTipMangeer::RemoveTip(const Ref<MainTip>& mainTip) { std::erase(tips, mainTip); }

void MainTipMangeer::OpenTip(int index) {
  if (index < 0) return LogUtils::LogError("初始化弹窗错误 index不能为负值");
  if (index >= std::ssize(tips)) return LogUtils::Log("所有弹窗已弹出");
  const Ref<MainTip> tip = tips[index];
  if (!tip) return OpenTip(index + 1);
  tip->IsOpen({tip, [this, tip, index](bool wantsToShow) {
                 if (!wantsToShow) return OpenTip(index + 1);
                 tip->closeAction = {this, [this, index] { OpenTip(index + 1); }};
                 tip->Open();
               }});
}

void MainTipMangeer::Sort() {
  std::ranges::sort(tips, {}, [](const Ref<MainTip>& tip) { return tip ? tip->weightId : 0; });
}
