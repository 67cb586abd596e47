#pragma once

#include "engine/scene/component.h"

class Text;

enum class TipType {
  ChooseTip,  ///< A question, with sure and cancel.
  AlertTip,   ///< A message with one button.
  SimpleTip   ///< A short message that goes by itself.
};

/// One of the three tips. It is hidden before any of its actions runs, so that an action may open another.
class TipItem : public Component {
 public:
  void Init(const std::string& describe, const std::string& cancelLabel, const std::string& sureLabel, float seconds,
            Callback<> onSure, Callback<> onCancel);
  /// With `isImplementCallBack`, a question is cancelled and any other tip confirmed.
  void Close(bool isImplementCallBack);

  TipType tipType = TipType::SimpleTip;

 private:
  void OnCreate() override;
  void LateUpdate() override;
  void Answer(const Callback<>& action);
  /// How high a short message's bubble stands: low, unless there it would hide the field that the user is typing into.
  float BubbleBottom() const;
  /// The largest of the field's ancestors that is smaller than the screen: its sheet, dialog or form.
  Ref<SceneObject> PanelAround(const Ref<SceneObject>& field) const;

  Ref<Text> describeTxt;
  Ref<SceneObject> background;
  OptionalRef<SceneObject> btnSure, btnCancel, btnClose;
  OptionalRef<Text> cancelText, sureText;
  float waitTime = 0;
  Callback<> sureAction, cancelAction;
  Routine delayClose;
  /// A short message's padding as its template gives it, the bubble at its usual place.
  Insets restingPadding;

  REFLECTED(TipItem)
};

/// The layer of tips, above every screen. A new tip replaces the one that is showing.
class TipManager : public Component {
 public:
  static Ref<TipManager> Instance();

  /// The texts are text ids or plain. A `waitTime` above 0 closes the tip, also at its later openings.
  void OpenTip(TipType tipType, const std::string& describe, float waitTime = 0, Callback<> sureAction = {},
               Callback<> cancelAction = {}, const std::string& cancelTxt = "取消",
               const std::string& sureTxt = "确定");
  /// With its callback.
  void CloseTargetTip(const Ref<TipItem>& tipItem);
  /// These two run no callbacks.
  void CloseTipByType(TipType tipType);
  void CloseAllTip();
  Ref<TipItem> GetCurrentShowTip() const;

 private:
  void OnCreate() override { Host()->FillParent(); }
  Ref<TipItem> FindTip(TipType tipType) const;

  REFLECTED(TipManager)
};

/// Shows a simple tip.
inline void Toast(const std::string& describe, float waitTime = 0) {
  TipManager::Instance()->OpenTip(TipType::SimpleTip, describe, waitTime);
}
