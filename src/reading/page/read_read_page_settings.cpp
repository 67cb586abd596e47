#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "reading/modes/type_write_round.h"
#include "reading/page/book_catalogue.h"
#include "reading/page/page_sheet.h"
#include "reading/page/read_read_page_node.h"
#include "util/runtime_tool.h"

using ReadingPrefs::Key;

namespace {

constexpr Color markColorArray[] = {Color::Rgb(0x3CB560), Color::Rgb(0xEB3D3D), Color::Rgb(0x3D8FE3)};
constexpr float kDarkestMask = 0.8f;
constexpr int kMostWindows = 5, kRowsPerBlockStep = 2;

/// Shows the check of the button with that name alone.
void Check(const std::vector<Ref<SceneObject>>& checks, const std::string& name) {
  for (const auto& check : checks) check->SetActive(check->Parent()->Name() == name);
}

}  // namespace

void ReadReadPageNode::ShowControlsOfMode() {
  const bool isWindow = IsMode(ReadType::WINDOWREADING), isBlock = IsMode(ReadType::CHARACTERSREADING);
  for (const auto& control : pacedOnly) control->SetActive(IsPaced());
  mViewReport->SetActive(IsPaced());
  for (const auto& row : {flipRow, showAllRow}) row->SetActive(IsPaced() && !IsMode(ReadType::BILATERALREADING));
  markColorRow->SetActive(!isBlock);
  markColorCaption->SetText(isWindow || IsMode(ReadType::RHYTHMICREADING) ? "注视点" : "引导线");
  windowRow->SetActive(isWindow || isBlock);
  windowCaption->SetText(isWindow ? "跳跃次数" : "跳跃行数");
  mWidowSetting->SetValueWithoutNotify(isWindow ? 2 : 1);
  mWidowSetting->SetRange(mWidowSetting->GetValue(), kMostWindows);
  mWindowSpeed->SetText(ToString(GroupSize()));
}

void ReadReadPageNode::RestoreSettings() {
  const auto& sizes = ReadingPrefs::kFontSizes;
  textSettingSlider->SetValueWithoutNotify(std::ranges::find(sizes, Sfont) - sizes + 1);
  mLightGress->SetValueWithoutNotify(Prefs::GetFloat(Key("LightGressValue"), 1));
  OnBrightnessChanged(mLightGress->GetValue());
  mPageFlipping->SetIsOn(ReadingPrefs::GetSwitch(readType, "TurnPage", false));
  OnPageFlipping(mPageFlipping->IsOn());
  mActiveAll->SetIsOn(ReadingPrefs::GetSwitch(readType, "ActiveAll", true));
  OnSetingActiveALL(mActiveAll->IsOn());
  OnMarkColorChosen(Prefs::GetInt(Key("colorToggleIndex")));
  OnTypefaceChosen(Prefs::GetInt(Key("my_FontSetting_")));
  ApplyTheme(Prefs::GetString(Key("SpiteIndex"), ReadingTheme::kFirst));
  ApplyMusic(Prefs::GetString(Key("MusicAudioIndex"), ReadingMusic::kSilence));
}

// Themes and music

void ReadReadPageNode::OnIndividualiObjChildEvent(const std::string& index) {
  HOTFIX(index);
  if (index == ReadingTheme::kNight) mNightDayNum = ReadingTheme::kFirst;
  if (ReadingTheme::Exists(index)) ApplyTheme(index);
  if (ReadingMusic::Exists(index)) ApplyMusic(index);
}

void ReadReadPageNode::OnNighBtnEvent() {
  HOTFIX();
  ApplyTheme(ReadingTheme::kNight);
}

void ReadReadPageNode::OnDayBtnEvent() {
  HOTFIX();
  ApplyTheme(mNightDayNum);
}

void ReadReadPageNode::ApplyTheme(const std::string& index) {
  theme = ReadingTheme(index);
  if (!theme.IsNight()) mNightDayNum = theme.Index();
  Prefs::SetString(Key("SpiteIndex"), theme.Index());
  theme.Paint(Host());
  catalogue->SetTheme(theme);
  Check(mIndividualiObjChild, theme.Index());
  mDayBtn->SetActive(theme.IsNight());
  mNightBtn->SetActive(!theme.IsNight());
  SetStatuBarStyle(theme.IsDark() ? StatuBarFontStyle::Light : StatuBarFontStyle::Black);
  ApplyPacingColors();
}

void ReadReadPageNode::ApplyMusic(const std::string& index) {
  const std::string track = ReadingMusic::Exists(index) ? index : ReadingMusic::kSilence;
  isPlayMusic = track != ReadingMusic::kSilence;
  Prefs::SetString(Key("MusicAudioIndex"), track);
  Check(mIndividualiObjChildAccpt, track);
  ReadingMusic::Play(track);
}

void ReadReadPageNode::OnMarkColorChosen(int index) {
  HOTFIX(index);
  colorToggleIndex = index >= 0 && index < std::ssize(markColorArray) ? index : 0;
  Prefs::SetInt(Key("colorToggleIndex"), colorToggleIndex);
  Check(markColors, ToString(colorToggleIndex));
  ApplyPacingColors();
}

void ReadReadPageNode::ApplyPacingColors() {
  // A window that has been read is inked twice: once with the page beneath it.
  const Color faint = theme["FaintWindow"];
  engine->SetColors({.read = theme["Ink"],
                     .next = theme["Next"],
                     .unread = UnreadColor(),
                     .window = theme["Window"],
                     .earlierWindows = faint.WithAlpha(faint.a * (2 - faint.a)),
                     .marker = markColorArray[colorToggleIndex],
                     .accent = theme["Accent"],
                     .cover = theme["Cover"],
                     .paper = theme["Paper"]});
}

Color ReadReadPageNode::UnreadColor() const {
  if (!showAllRow->IsActiveSelf()) return theme["Ink"];
  // What is hidden is still set, so that no word jumps to another row as it appears.
  if (!mActiveAll->IsOn()) return Color::Clear();
  return theme[IsMode(ReadType::RHYTHMICREADING) ? "Unread"
               : IsMode(ReadType::WINDOWREADING) ? "FaintWindow"
                                                 : "Underlay"];
}

// Switches and sliders

void ReadReadPageNode::OnPageFlipping(bool isPage) {
  HOTFIX(isPage);
  ReadingPrefs::SetSwitch(readType, "TurnPage", isPage);
  engine->SetTurePage(!isPage);
}

void ReadReadPageNode::OnSetingActiveALL(bool isAll) {
  HOTFIX(isAll);
  ReadingPrefs::SetSwitch(readType, "ActiveAll", isAll);
  ApplyPacingColors();
}

void ReadReadPageNode::OnTextSettingSliderValueChanged(float position) {
  HOTFIX(position);
  const int index = static_cast<int>(position) - 1;
  if (index < 0 || index >= std::ssize(ReadingPrefs::kFontSizes)) return;
  Sfont = ReadingPrefs::kFontSizes[index];
  ReadingPrefs::SetFontSize(Sfont);
  TurnChapter();
  TurnPage(pages->PageAt(place));
}

void ReadReadPageNode::OnTypefaceChosen(int choice) {
  HOTFIX(choice);
  const bool isSystemFont = choice != 0;
  Prefs::SetInt(Key("my_FontSetting_"), isSystemFont);
  Check(typefaces, isSystemFont ? "1" : "0");
  for (const auto& page : {sheet, BgLine}) page->SetTypeface(isSystemFont ? FontFamily::Serif : FontFamily::Sans);
  RestartPacing();
}

int ReadReadPageNode::GroupSize() const {
  return static_cast<int>(mWidowSetting->GetValue()) * (IsMode(ReadType::CHARACTERSREADING) ? kRowsPerBlockStep : 1);
}

void ReadReadPageNode::OnWindowCountChanged() {
  HOTFIX();
  mWindowSpeed->SetText(ToString(GroupSize()));
  RestartPacing();
}

/// The slider runs from -1 up to 0, which is full brightness.
void ReadReadPageNode::OnBrightnessChanged(float value) {
  HOTFIX(value);
  Prefs::SetFloat(Key("LightGressValue"), value);
  mMaskBook->SetAlpha(std::abs(value * kDarkestMask));
}
