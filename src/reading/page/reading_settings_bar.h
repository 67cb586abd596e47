#pragma once

#include "reading/page/reading_prefs.h"
#include "reading/page/reading_theme.h"
#include "util/hot_fix.h"

class Image;
class ReadReadPageNode;
class Slider;
class Text;
class Toggle;

/// The settings bar of the reading page: its top bar and its panels, and the reader's choices of theme, music,
/// marks, typeface, font size, brightness, turning and showing all, and which of them the mode offers. It lies beside
/// `ReadReadPageNode`, on the same object, and keeps the choices on the device.
class ReadingSettingsBar : public HotFixBaseInheritMono {
 public:
  static constexpr int kNoPanel = -1, kSettingsPanel = 0;

  /// The reader's name and the book's length, in the top bar.
  void ShowBook(const std::string& readerName, int characters);
  /// Opens or closes the bar, with no panel open. The music rests while it is open.
  void Open(bool isOpen);
  bool IsOpen() const { return isOpen; }
  /// Choosing the panel that is open closes it.
  void ShowPanel(int index);

  /// Shows the rows that the page's mode has a use for.
  void ShowControlsOfMode();
  /// Puts back what the reader chose last time.
  void RestoreSettings();

  /// The font size that the reader chose, as stored.
  void LoadFont();
  FontSize Font() const { return font; }
  /// The colour of what is still to be read, as the choices have it.
  Color UnreadColor() const;
  /// The windows or rows that are paced at once.
  int GroupSize() const;
  /// Whether the reader turns pages by hand, so that the hint to turn is of use.
  bool TurnsByHand() const;
  bool IsPlayingMusic() const { return isPlayMusic; }
  void StopMusic();

  void OnIndividualiObjChildEvent(const std::string& index);
  void OnNighBtnEvent();
  void OnDayBtnEvent();
  void OnMarkColorChosen(int index);
  void OnPageFlipping(bool isPage);
  void OnSetingActiveALL(bool isAll);
  void OnTextSettingSliderValueChanged(float position);
  void OnTypefaceChosen(int choice);
  void OnWindowCountChanged();
  void OnBrightnessChanged(float value);

 private:
  Ref<ReadReadPageNode> Page() const;
  void ApplyTheme(const std::string& index);
  void ApplyMusic(const std::string& index);
  void ApplyPacingColors();

  Ref<SceneObject> NavigationSettings, speedProgressObj;
  /// The settings, the contents and the personal choices; and the marks on their tabs.
  std::vector<Ref<SceneObject>> panels, tabMarks;
  Ref<Text> TextTitle, mBookWordCount;
  Ref<Image> mMaskBook;
  Ref<SceneObject> mViewReport, mDayBtn, mNightBtn, windowRow, flipRow, showAllRow, markColorRow;
  /// What has no use without pacing.
  std::vector<Ref<SceneObject>> pacedOnly;
  Ref<Slider> mLightGress, mWidowSetting, textSettingSlider;
  Ref<Text> windowCaption, mWindowSpeed, markColorCaption;
  Ref<Toggle> mPageFlipping, mActiveAll;
  /// The check marks of buttons that are named by their indexes.
  std::vector<Ref<SceneObject>> mIndividualiObjChild, mIndividualiObjChildAccpt, markColors, typefaces;

  FontSize font = FontSize::STABDARD;
  ReadingTheme theme;
  std::string mNightDayNum = ReadingTheme::kFirst;
  int colorToggleIndex = 0;
  bool isPlayMusic = false, isOpen = false;

  REFLECTED(ReadingSettingsBar)
};
