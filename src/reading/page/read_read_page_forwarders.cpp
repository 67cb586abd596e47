// The page's parts do these. They keep their names on the page, which the template and the callers use.

#include "reading/page/read_read_page_node.h"

// Pages and turns, which are the turner's

void ReadReadPageNode::TurnChapter() {
  HOTFIX();
  turner->TurnChapter();
  // The bar's slider and the catalogue are of the whole book.
  if (settingsBar->IsOpen()) turner->CutWhole();
}

void ReadReadPageNode::TurnPage(int page) {
  HOTFIX(page);
  turner->TurnPage(page);
}

void ReadReadPageNode::SetBookCurrent() {
  HOTFIX();
  turner->IsLastPage() ? ReachEnd() : OnLeftEvent();
}

void ReadReadPageNode::OnLeftEvent() {
  HOTFIX();
  turner->TurnForward();
}

void ReadReadPageNode::OnRightSettingsEvent() {
  HOTFIX();
  turner->TurnBack();
}

void ReadReadPageNode::GetChapter(int offset) {
  HOTFIX(offset);
  turner->GoTo(offset);
  OpenSettingObj(false);
}

void ReadReadPageNode::OnPageSliderMoved(float value) {
  HOTFIX(value);
  turner->OnPageSliderMoved(value);
}

// Speed, which is the speed's own part

void ReadReadPageNode::InitSpeed(int slideValue) {
  HOTFIX(slideValue);
  speed->Init(slideValue);
  OnSpeedChosen();
}

void ReadReadPageNode::OnSpeedChanged() {
  HOTFIX();
  speed->OnSpeedChanged();
  report->Record().SetSpeed(speed->Speed());
}

void ReadReadPageNode::OnSpeedChosen() {
  HOTFIX();
  report->Record().SetSpeed(speed->Speed());
}

void ReadReadPageNode::SetReadTime() {
  HOTFIX();
  speed->SetReadTime();
}

// Progress and leaving, which the report tells

void ReadReadPageNode::SendReadGressValue() {
  HOTFIX();
  report->SendReadGressValue();
}

void ReadReadPageNode::OnBackEvent() {
  HOTFIX();
  report->OnBackEvent();
}

void ReadReadPageNode::OnExitEvent() {
  HOTFIX();
  report->OnExitEvent();
}

void ReadReadPageNode::OnViewReport() {
  HOTFIX();
  report->OnViewReport(true);
}

// The settings bar and the reader's choices

void ReadReadPageNode::ShowPanel(int index) {
  HOTFIX(index);
  settingsBar->ShowPanel(index);
}

void ReadReadPageNode::OnIndividualiObjChildEvent(const std::string& index) {
  HOTFIX(index);
  settingsBar->OnIndividualiObjChildEvent(index);
}

void ReadReadPageNode::OnNighBtnEvent() {
  HOTFIX();
  settingsBar->OnNighBtnEvent();
}

void ReadReadPageNode::OnDayBtnEvent() {
  HOTFIX();
  settingsBar->OnDayBtnEvent();
}

void ReadReadPageNode::OnMarkColorChosen(int index) {
  HOTFIX(index);
  settingsBar->OnMarkColorChosen(index);
}

void ReadReadPageNode::OnPageFlipping(bool isPage) {
  HOTFIX(isPage);
  settingsBar->OnPageFlipping(isPage);
}

void ReadReadPageNode::OnSetingActiveALL(bool isAll) {
  HOTFIX(isAll);
  settingsBar->OnSetingActiveALL(isAll);
}

void ReadReadPageNode::OnTextSettingSliderValueChanged(float position) {
  HOTFIX(position);
  settingsBar->OnTextSettingSliderValueChanged(position);
}

void ReadReadPageNode::OnTypefaceChosen(int choice) {
  HOTFIX(choice);
  settingsBar->OnTypefaceChosen(choice);
}

void ReadReadPageNode::OnWindowCountChanged() {
  HOTFIX();
  settingsBar->OnWindowCountChanged();
}

void ReadReadPageNode::OnBrightnessChanged(float value) {
  HOTFIX(value);
  settingsBar->OnBrightnessChanged(value);
}
