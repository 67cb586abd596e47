#pragma once

#include "util/hot_fix.h"

enum class ReadType;
class Image;
class Slider;
class SuperScroll;
class Text;
class Toggle;
class VideoPlayer;

/// A page about each of the six speed-reading modes, with its teaching video.
class BookReadingMode : public HotFixBaseInheritMono {
 public:
  void Open(int readTypeId);
  void Close() { SetActive(false); }

 private:
  void ShowPage(const Ref<SceneObject>& page);
  void Next();

  Ref<SuperScroll> mSuperScroll;
  std::vector<Ref<VideoPlayer>> videos;
  std::vector<Ref<Image>> posters;
  std::vector<Ref<Toggle>> tips;
  Ref<Text> ReadTitle, ReadSpeed, usageText, PlayButtonNextTxt;
  /// The mode whose page is in the middle.
  int setCentNum = 0;

  REFLECTED(BookReadingMode)
};

/// The choice of a reading mode and a speed on a book's detail page.
class BookModePanel : public HotFixBaseInheritMono {
 public:
  ReadType Mode() const { return static_cast<ReadType>(ReadTypeId); }
  /// In slider steps.
  float Speed() const;
  void SetSiderValue(float value);

 private:
  void OnCreate() override;
  void SetReadTypeData(int readTypeId);
  void RefreshModeInfo();
  void SetReadSpeed();
  void ShowSpeed(float value);
  void OpenIntroduction();
  void OpenSpeedHelp();
  void ReadingMethod();

  std::vector<Ref<Toggle>> modeToggle;
  std::vector<Ref<SceneObject>> m_icon_ReadingLevel;
  Ref<Text> m_txt_ReadingMode, modeInfo, modeLv, mMinuteTxt;
  Ref<Slider> mSliderSpeed;
  /// Marks the recommended speed on the slider's scale.
  Ref<SceneObject> mSpeedSlow;
  Ref<SceneObject> KnowMore, TeachBtn, speedSection;
  Ref<BookReadingMode> introduction;
  int ReadTypeId = 1;

  REFLECTED(BookModePanel)
};
