#pragma once

#include "core/hot_fix.h"
#include "reading/page/reading_prefs.h"
#include "reading/page/reading_theme.h"

class Image;
class ReadReadPageNode;
class Slider;
class Text;
class Toggle;

/// The settings bar of the reading page: the reader's choices of theme, music, marks, typeface, font size,
/// brightness, turning and showing all, and which of them the mode offers. It lies beside `ReadReadPageNode`, on the
/// same object, and keeps the choices on the device.
class ReadingSettingsBar : public HotFixBaseInheritMono {
 public:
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
  bool isPlayMusic = false;

  REFLECTED(ReadingSettingsBar)
};
