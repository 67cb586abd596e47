#pragma once

#include "core/reading/reading_request.h"
#include "core/screens/node.h"

class Image;
class ReaderBookRow;
class ReaderDetailGuide;
class Slider;
class Text;
class TrainProgressGroup;

/// Where a reading in one mode is prepared: the book, the speed and, for a task of the day's plan, the time.
class ReaderDetailNode : public Node {
 public:
  /// Opens the page for the current mode, or refreshes it if it is open.
  static void OpenDetailNode(const protocol::RequestReaderDetail_S2C& reply);
  /// The speed and, for a book whose characters are counted, how long it takes at that speed.
  static std::string SpeedLine(float sliderValue, int characters);

  void Init() override;
  void EnterAnimationEndAction() override;
  void Close(bool isActiveClose = true) override;

 private:
  void RequestReaderDetailS2C(const protocol::RequestReaderDetail_S2C& reply);
  void RequestAbilityTrainingS2C(const protocol::Msg_S2C& msg);
  void ShowMode();
  void ShowWithType();
  void SetProGresTxt();
  void SetHeoryIntroduce();
  void ShowTheory();
  float SelectReadTime() const;
  void TrainGameGuide(bool isShowGuide);
  void PlayGudieAudio(bool isPlay);
  void OnAudioGuideButtonClick() { PlayGudieAudio(!isPlayAudio); }
  void OnHelpEvent();
  /// Nothing, after a tip, if there is no book.
  std::optional<ReadingRequest> PrepareReading();
  void OnGoBookClickEvent();
  void OnTeachingClick();
  void OnDiscussClick();
  void ShowDiscussCount(int64_t count);

  Ref<Text> titleTxt, useMethodTxt, theoryTxt, openDetialTheoryTxt, firstReadSpeedTxt, mMinuteTxt, GuideTxt;
  Ref<Image> modeIcon;
  Ref<Slider> mSliderSpeed;
  /// Marks the recommended speed on the slider's scale.
  Ref<SceneObject> mSpeedSlow;
  Ref<SceneObject> todayReadTitleObj, todayReadTipObj, todayReadTimeObj, readTimeContent, firstReadTime;
  Ref<SceneObject> guideAudioBtn, guideAudioOnObj, guideAudioOffObj, discussBtn;
  Ref<Text> discussNumTxt;
  Ref<ReaderBookRow> bookRow;
  Ref<ReaderDetailGuide> mStep;
  Ref<TrainProgressGroup> trainProgressGroup;

  int readerId = 0;
  ReadType mReadType = ReadType::RHYTHMICREADING;
  bool theoryExpanded = false, isPlayAudio = false;
  std::string audioName;
  int dubTime = 0;
  Routine loadingBooks, startPause, dubbing;

  REFLECTED(ReaderDetailNode)
};
