/*
 * Turns the reader's choices into what the page shows and stores them as preferences, so that
 * RestoreSettings can replay them through the same handlers. Theme, mark colour and the show-all
 * switch all end in ApplyPacingColors, which hands the engine a full set of colours. The engine,
 * the turner and the catalogue are reached through the page component on the same object. Whether
 * a row is shown counts as state too: UnreadColor and TurnsByHand read it, so ShowControlsOfMode
 * has to run before RestoreSettings for the restored colours to suit the mode.
 */
#include "reading/page/reading_settings_bar.h"

#include "core/eternal_game_object.h"
#include "core/platform/native_music_tools.h"
#include "core/runtime_tool.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "reading/modes/type_write_round.h"
#include "reading/page/book_catalogue.h"
#include "reading/page/page_sheet.h"
#include "reading/page/page_turner.h"
#include "reading/page/read_read_page_node.h"

using ReadingPrefs::Key;

REFLECT(ReadingSettingsBar, HotFixBaseInheritMono, NavigationSettings, speedProgressObj, panels, tabMarks, TextTitle,
        mBookWordCount, mMaskBook, mViewReport, mDayBtn, mNightBtn, windowRow, flipRow, showAllRow, markColorRow,
        pacedOnly, mLightGress, mWidowSetting, textSettingSlider, windowCaption, mWindowSpeed, markColorCaption,
        mPageFlipping, mActiveAll, mIndividualiObjChild, mIndividualiObjChildAccpt, markColors, typefaces)

namespace {

// The position in this array is what gets stored and what the buttons are named by, so a new order
// would change the colour of choices already saved.
constexpr Color markColorArray[] = {Color::Rgb(0x3CB560), Color::Rgb(0xEB3D3D), Color::Rgb(0x3D8FE3)};
// The mask's alpha at the slider's low end, so the page still shows through at its darkest.
constexpr float kDarkestMask = 0.8f;
constexpr int kMostWindows = 5, kRowsPerBlockStep = 2;

/// Shows the check of the button with that name alone.
void Check(const std::vector<Ref<SceneObject>>& checks, const std::string& name) {
  // A check mark is a child of its button, hence the parent's name. A name that no button has
  // clears every mark.
  for (const auto& check : checks) check->SetActive(check->Parent()->Name() == name);
}

}  // namespace

Ref<ReadReadPageNode> ReadingSettingsBar::Page() const { return GetComponent<ReadReadPageNode>(); }

void ReadingSettingsBar::ShowBook(const std::string& readerName, int characters) {
  TextTitle->SetText(readerName + "阅读器");
  mBookWordCount->SetText(Format("{0}字", characters));
}

void ReadingSettingsBar::Open(bool isopen) {
  isOpen = isopen;
  NavigationSettings->SetActive(isopen);
  ShowPanel(kNoPanel);
  // Without a chosen track nothing is paused or resumed, so closing the bar cannot start music
  // that the reader never picked.
  if (isPlayMusic) isopen ? NativeMusicTools::PauseMusic() : NativeMusicTools::ContinuePlay();
  EternalGameObject::Instance()->IsPlayingMusic = isPlayMusic && !isopen;
}

void ReadingSettingsBar::ShowPanel(int index) {
  // Asking for the open panel turns the request into kNoPanel, which then closes it in the loop
  // below. Any other index must lie within `panels`, as at() throws otherwise.
  if (index != kNoPanel && panels.at(index)->IsActiveSelf()) index = kNoPanel;
  for (int i = 0; i < std::ssize(panels); ++i) {
    panels[i]->SetActive(i == index);
    // Needs a tab mark for each panel, in the same order.
    tabMarks.at(i)->SetActive(i == index);
  }
  // The speed display gives way to an open panel and comes back when none is left.
  speedProgressObj->SetActive(index == kNoPanel);
}

void ReadingSettingsBar::ShowControlsOfMode() {
  const Ref<ReadReadPageNode> page = Page();
  const bool isWindow = page->IsMode(ReadType::WINDOWREADING), isBlock = page->IsMode(ReadType::CHARACTERSREADING);
  for (const auto& control : pacedOnly) control->SetActive(page->IsPaced());
  mViewReport->SetActive(page->IsPaced());
  // Hiding these rows also changes behaviour: without showAllRow the unread text is plain ink, and
  // without flipRow TurnsByHand is false.
  for (const auto& row : {flipRow, showAllRow})
    row->SetActive(page->IsPaced() && !page->IsMode(ReadType::BILATERALREADING));
  markColorRow->SetActive(!isBlock);
  markColorCaption->SetText(isWindow || page->IsMode(ReadType::RHYTHMICREADING) ? "注视点" : "引导线");
  windowRow->SetActive(isWindow || isBlock);
  windowCaption->SetText(isWindow ? "跳跃次数" : "跳跃行数");
  // Set without notifying, as OnWindowCountChanged would restart the pacing; the label is
  // therefore written by hand below.
  mWidowSetting->SetValueWithoutNotify(isWindow ? 2 : 1);
  // The value just set serves as the low end of the range as well, so the order of these two calls
  // matters.
  mWidowSetting->SetRange(mWidowSetting->GetValue(), kMostWindows);
  mWindowSpeed->SetText(ToString(GroupSize()));
}

void ReadingSettingsBar::LoadFont() { font = ReadingPrefs::GetFontSize(); }

void ReadingSettingsBar::RestoreSettings() {
  const ReadType readType = Page()->readType;
  const auto& sizes = ReadingPrefs::kFontSizes;
  // Slider positions count from 1, so the first size in the list sits at 1 and the third at 3. The
  // handler is not notified, since it would store the size again and call TurnChapter.
  textSettingSlider->SetValueWithoutNotify(std::ranges::find(sizes, font) - sizes + 1);
  mLightGress->SetValueWithoutNotify(Prefs::GetFloat(Key("LightGressValue"), 1));
  OnBrightnessChanged(mLightGress->GetValue());
  // The two switches are looked up by read type, so each mode remembers its own. Their handlers
  // are called directly afterwards, which applies the setting even when the toggle already stood
  // that way.
  mPageFlipping->SetIsOn(ReadingPrefs::GetSwitch(readType, "TurnPage", false));
  OnPageFlipping(mPageFlipping->IsOn());
  mActiveAll->SetIsOn(ReadingPrefs::GetSwitch(readType, "ActiveAll", true));
  OnSetingActiveALL(mActiveAll->IsOn());
  OnMarkColorChosen(Prefs::GetInt(Key("colorToggleIndex")));
  OnTypefaceChosen(Prefs::GetInt(Key("my_FontSetting_")));
  // The colours sent by the calls above still came from the theme held until now; ApplyTheme sends
  // them again with the stored one.
  ApplyTheme(Prefs::GetString(Key("SpiteIndex"), ReadingTheme::kFirst));
  ApplyMusic(Prefs::GetString(Key("MusicAudioIndex"), ReadingMusic::kSilence));
}

// Themes and music

void ReadingSettingsBar::OnIndividualiObjChildEvent(const std::string& index) {
  // Night picked from the list makes the day button lead to the first theme, whereas the night
  // button leaves the last day theme in place to return to.
  if (index == ReadingTheme::kNight) mNightDayNum = ReadingTheme::kFirst;
  // Theme and music buttons share this handler. The table that has the index decides, and an index
  // found in both applies both.
  if (ReadingTheme::Exists(index)) ApplyTheme(index);
  if (ReadingMusic::Exists(index)) ApplyMusic(index);
}

void ReadingSettingsBar::OnNighBtnEvent() { ApplyTheme(ReadingTheme::kNight); }

void ReadingSettingsBar::OnDayBtnEvent() { ApplyTheme(mNightDayNum); }

void ReadingSettingsBar::ApplyTheme(const std::string& index) {
  // An unknown index becomes the first theme here, which is why theme.Index() and not `index` is
  // used from this point on.
  theme = ReadingTheme(index);
  // Remembers the last theme that was not night, for OnDayBtnEvent to go back to.
  if (!theme.IsNight()) mNightDayNum = theme.Index();
  Prefs::SetString(Key("SpiteIndex"), theme.Index());
  theme.Paint(Host());
  Page()->catalogue->SetTheme(theme);
  Check(mIndividualiObjChild, theme.Index());
  mDayBtn->SetActive(theme.IsNight());
  mNightBtn->SetActive(!theme.IsNight());
  Page()->SetStatuBarStyle(theme.IsDark() ? StatuBarFontStyle::Light : StatuBarFontStyle::Black);
  // The engine holds colours rather than the theme, so it must be given them anew after each
  // change.
  ApplyPacingColors();
}

void ReadingSettingsBar::ApplyMusic(const std::string& index) {
  // An index that the table lacks, perhaps from an old preference, falls back to silence, and that
  // is also what gets stored.
  const std::string track = ReadingMusic::Exists(index) ? index : ReadingMusic::kSilence;
  isPlayMusic = track != ReadingMusic::kSilence;
  Prefs::SetString(Key("MusicAudioIndex"), track);
  Check(mIndividualiObjChildAccpt, track);
  ReadingMusic::Play(track);
}

void ReadingSettingsBar::OnMarkColorChosen(int index) {
  // Keeps the index within the array whatever was stored: with three colours, 3 or -1 becomes 0.
  colorToggleIndex = index >= 0 && index < std::ssize(markColorArray) ? index : 0;
  Prefs::SetInt(Key("colorToggleIndex"), colorToggleIndex);
  Check(markColors, ToString(colorToggleIndex));
  ApplyPacingColors();
}

void ReadingSettingsBar::ApplyPacingColors() {
  // A window that has been read is inked twice: once with the page beneath it.
  const Color faint = theme["FaintWindow"];
  // Two layers of alpha a cover 1 - (1 - a)(1 - a), which is a * (2 - a). A faint alpha of 0.5
  // thus gives 0.75, so windows inked once match those inked twice.
  Page()->engine->SetColors({.read = theme["Ink"],
                             .next = theme["Next"],
                             .unread = UnreadColor(),
                             .window = theme["Window"],
                             .earlierWindows = faint.WithAlpha(faint.a * (2 - faint.a)),
                             .marker = markColorArray[colorToggleIndex],
                             .accent = theme["Accent"],
                             .cover = theme["Cover"],
                             .paper = theme["Paper"]});
}

Color ReadingSettingsBar::UnreadColor() const {
  // A mode that does not offer the choice shows all its text in ink, whatever the toggle says.
  if (!showAllRow->IsActiveSelf()) return theme["Ink"];
  // What is hidden is still set, so that no word jumps to another row as it appears.
  if (!mActiveAll->IsOn()) return Color::Clear();
  const Ref<ReadReadPageNode> page = Page();
  return theme[page->IsMode(ReadType::RHYTHMICREADING) ? "Unread"
               : page->IsMode(ReadType::WINDOWREADING) ? "FaintWindow"
                                                       : "Underlay"];
}

// Switches and sliders

void ReadingSettingsBar::OnPageFlipping(bool isPage) {
  ReadingPrefs::SetSwitch(Page()->readType, "TurnPage", isPage);
  // The engine gets the opposite of the switch, the same sense that TurnsByHand uses.
  Page()->engine->SetTurePage(!isPage);
}

void ReadingSettingsBar::OnSetingActiveALL(bool isAll) {
  ReadingPrefs::SetSwitch(Page()->readType, "ActiveAll", isAll);
  ApplyPacingColors();
}

void ReadingSettingsBar::OnTextSettingSliderValueChanged(float position) {
  // Position 1 is index 0. A position outside the list is ignored, leaving font and preference as
  // they were.
  const int index = static_cast<int>(position) - 1;
  if (index < 0 || index >= std::ssize(ReadingPrefs::kFontSizes)) return;
  font = ReadingPrefs::kFontSizes[index];
  ReadingPrefs::SetFontSize(font);
  Page()->TurnChapter();
}

void ReadingSettingsBar::OnTypefaceChosen(int choice) {
  // Any choice other than 0 counts as 1, so only 0 or 1 is stored and both match a button's name.
  const bool isSystemFont = choice != 0;
  Prefs::SetInt(Key("my_FontSetting_"), isSystemFont);
  Check(typefaces, isSystemFont ? "1" : "0");
  const Ref<ReadReadPageNode> page = Page();
  for (const auto& sheet : page->turner->Sheets())
    sheet->SetTypeface(isSystemFont ? FontFamily::Serif : FontFamily::Sans);
  // Comes after the loop so that pacing starts again with the new typeface on every sheet.
  page->turner->RestartPacing();
}

int ReadingSettingsBar::GroupSize() const {
  // A slider at 3 means 3 windows, or 6 rows in the block mode.
  return static_cast<int>(mWidowSetting->GetValue()) *
         (Page()->IsMode(ReadType::CHARACTERSREADING) ? kRowsPerBlockStep : 1);
}

void ReadingSettingsBar::OnWindowCountChanged() {
  mWindowSpeed->SetText(ToString(GroupSize()));
  Page()->turner->RestartPacing();
}

/// The slider runs from -1 up to 0, which is full brightness.
void ReadingSettingsBar::OnBrightnessChanged(float value) {
  Prefs::SetFloat(Key("LightGressValue"), value);
  // The sign is dropped to get an alpha: -0.5 gives 0.4, and 0 leaves the mask invisible.
  mMaskBook->SetAlpha(std::abs(value * kDarkestMask));
}

bool ReadingSettingsBar::TurnsByHand() const { return !mPageFlipping->IsOn() && flipRow->IsActiveSelf(); }

void ReadingSettingsBar::StopMusic() {
  NativeMusicTools::StopMusic(true);
  // Keeps Open from resuming the music when the bar is next closed.
  isPlayMusic = false;
}
