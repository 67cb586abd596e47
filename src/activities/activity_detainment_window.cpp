/*
 * Fills the window that holds back a leaving user with the texts, colours and picture of the
 * sale's data, and keeps one action for each button. Init has to run before either button is used,
 * since Buy and Leave call the actions stored there.
 */
#include "activities/activity_detainment_window.h"

#include "core/misc_utils.h"
#include "core/screens/secondary_window.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

REFLECT(ActivityDetainmentWindow, HotFixBaseInheritMono, bg, btnBuy, desText, btnBuyText, btnCloseText, Open, Buy,
        Leave)

namespace {

void Show(const Ref<Text>& label, const std::string& text, Color colour) {
  label->SetText(text);
  label->SetColor(colour);
}

}  // namespace

void ActivityDetainmentWindow::Init(Callback<> buyAction, Callback<> closeAction,
                                    const SecKillActivityData::ActivityDetainment& data) {
  HOTFIX(buyAction, closeAction, data);
  onBuy = std::move(buyAction);
  onLeave = std::move(closeAction);
  Show(desText, data.des, data.desColor);
  Show(btnBuyText, data.btnText, data.btnTextColor);
  Show(btnCloseText, data.btnCloseText, data.btnCloseTextColor);
  btnBuy->SetColor(data.btnBgColor);
  MiscUtils::DownloadTexture2DOrGetLocal(data.bgUrl, {bg.Get(), &RawImage::SetTexture});
}

void ActivityDetainmentWindow::Buy() {
  HOTFIX();
  // The window is closed before the action runs, so whatever the action opens does not compete
  // with it.
  GetComponent<SecondaryWindow>()->Close();
  onBuy();
}

void ActivityDetainmentWindow::Leave() {
  HOTFIX();
  GetComponent<SecondaryWindow>()->Close();
  onLeave();
}
