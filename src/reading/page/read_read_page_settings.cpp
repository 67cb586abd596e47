// The reader's choices are the settings bar's. These keep their names on the page, which the template calls.

#include "reading/page/read_read_page_node.h"
#include "reading/page/reading_settings_bar.h"

// Uses `settingsBar` without a test, as do the methods below, so the bar has to be in place before
// the template calls them.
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

// The index is passed on unchecked; its range is for the bar's method to keep.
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

// The position arrives at the bar as the slider gives it, neither rounded nor clamped on the way.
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
