#pragma once

#include "core/screens/node.h"
#include "net/protocol/protocol.h"

class BrokenLineDiagram;
class BrokenLineImage;
class Image;
class RankInfoItem;
class Slider;
class Text;
class TrainProgressGroup;

/// What the reading page has measured of one reading.
struct ReadingSummary {
  /// Of the book, from 0 to 1.
  float progress = 0;
  int totalSeconds = 0, longestFocusSeconds = 0, interruptions = 0;
  /// In characters a minute; the last is the top of the mode's scale.
  int highestSpeed = 0, averageSpeed = 0, topOfScale = 0;
};

/// Sums up a reading, over the reading page, and leads back into the book or on to what comes next.
class ReadPageSettleNode : public Node {
 public:
  void Open() override;
  /// An active close finishes the reading, and a passive one goes on with it.
  void Close(bool isActiveClose = true) override;
  void Show(const ReadingSummary& reading, const protocol::RequestReaderSettle_S2C& reply);

  /// The reading page's part in closing: exactly one of them runs, once.
  Callback<> onFinished, onReadOn;

 private:
  struct Dial {
    Ref<Image> arc;
    Ref<SceneObject> needle;
    Ref<Text> label;
    REFLECT_RECORD(arc, needle, label)
  };

  void SetSliderValue(float value);
  void SetAllTimer();
  void SetBrokenLineDiagram(const std::vector<int>& mgram);
  void SetBrokenLineDiagramDistion(const protocol::RequestReaderSettle_S2C& s2C);
  void SetRanking(const protocol::RankingRecord& record);
  void SetCylinderChart(int index, int allTime, int Duration, int CurentTime);
  Routine Reveal();
  void TurnDial(const Dial& dial, int speed);

  void RequestAbilityTrainingS2C(const protocol::Msg_S2C& msg);
  void NextOrFinishClick();
  void ShareBtnClick();
  std::string ShareLink() const;
  void OpenRanking();
  void ExplainPercentage();
  void PickExpression(int index);

  Dial topDial, averageDial;
  Ref<Slider> mSlider;
  Ref<Text> mSliderText, allTimeText, focusTimeText, mInterruptText, mHisTorySpeed, tipsText, mMorePlayers, finishText;
  Ref<BrokenLineDiagram> mBrokenLineDiagram;
  Ref<BrokenLineImage> mBrokenLineDistionm;
  Ref<Image> mLineImAgeAni;
  Ref<SceneObject> tips, readingTimeRankContent, rankInfoItemPar, trainContent;
  std::vector<Ref<SceneObject>> historyColumns, mOnTotalDuration, mOnDurationFocus, mExpression;
  /// The cards that fade in one after another.
  std::vector<Ref<SceneObject>> revealed;
  Ref<RankInfoItem> selfRankInfoItem, rankInfoItemPfb;
  Ref<TrainProgressGroup> trainProgressGroup;

  ReadingSummary summary;
  std::vector<int> mgrams;
  std::string MorePercent;
  std::optional<protocol::TodayTask> todayTask;
  bool IsOncePlay = true;

  REFLECTED(ReadPageSettleNode)
};
