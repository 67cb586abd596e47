#pragma once

#include <map>
#include <memory>

#include "core/screens/node.h"
#include "engine/input/pointer_event.h"
#include "engine/tween/tween.h"
#include "reading/page/page_table.h"
#include "reading/page/reading_prefs.h"
#include "reading/page/reading_record.h"
#include "reading/page/reading_settings_bar.h"
#include "reading/page/reading_speed.h"

class BookCatalogue;
class BookErrorPanel;
struct BookText;
class Image;
class PageSheet;
class Slider;
class Text;
class Toggle;
class TypeWriteRound;
namespace protocol {
class Msg_S2C;
}

/// The screen on which a book is read. Open it, and call `InitData` at once. Its methods are in a file for each
/// concern.
class ReadReadPageNode : public Node, public DragHandler {
 public:
  /// `bookurl` is the path under which `BookLoader` has loaded the text, and `BookFileNameID` names the stored place.
  /// `slideValue` is in tens of characters a minute, `readPageNum` the percentage read before, and `timeAllTime` the
  /// seconds of a training task.
  void InitData(ReadType readType, const std::string& curChooseID, const std::string& bookurl, int slideValue,
                const std::string& book_id, const std::string& BookFileNameID, float readPageNum, float timeAllTime);
  void Open() override;
  void EnterAnimationEndAction() override;
  /// An active close pauses and settles the reading, which leads to the report or closes the page.
  void Close(bool isActiveClose = true) override;

  /// Closes the page without settling.
  void CloseNodeScene();
  /// Reads on after the report.
  void ResetReportTimer();

  /// Whether the reader is in a book, and should not be disturbed.
  static bool IsStayReadNode();

  // Moving through the book.
  void SetBookCurrent();
  void OnLeftEvent();
  void OnRightSettingsEvent();
  /// Goes to the page that holds that offset of the text, and reads on.
  void GetChapter(int offset);

 private:
  enum class Gesture { None, Speed, NextPage, PreviousPage };

  // Running and pausing: read_read_page_node.cpp
  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;
  bool IsMode(ReadType mode) const { return readType == mode; }
  bool IsPaced() const { return !IsMode(ReadType::CLASSICALREADING); }
  bool IsRunning() const { return pages && !IsOpen && !isInGuide; }
  void RefuseBook();
  void OnExpandSettingsEvent();
  void Pause();
  void OpenSettingObj(bool isopen);
  void ShowPanel(int index);
  void OnTeachEvent();
  void OnKnowOnEvent();
  void OnGuideBtnEvent();
  void GetTrain(float timeAllTime);
  void CountDown(float seconds);
  void FinishTraining();
  void AutoAddBookShelf();
  void OnDiscussEvent();
  void SetOnShelf(bool isOnShelf);
  void ShowShelfMark(bool isOnShelf);

  // Pages, turns and gestures: read_read_page_turning.cpp
  void TurnChapter();
  void RestorePlace(float percentRead);
  void TurnPage(int page);
  void RestartPacing();
  void ReadPercentage(int page);
  void ReachEnd();
  void OnPageSliderMoved(float value);
  void SettlePageSlider();
  bool IsLastPage() const { return CurrentPages + 1 >= pages->PageCount(); }
  void LiftCurrentPage();
  void BringPreviousPage();
  void SlideSheet(float toX, float seconds, Action done = {});
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void SwipeSpeed(float y);
  void ReleasePage();

  // Speed, which `ReadingSpeed` keeps, progress and the report: read_read_page_report.cpp
  void InitSpeed(int slideValue) {
    speed->Init(slideValue);
    OnSpeedChosen();
  }
  void OnSpeedChanged();
  void OnSpeedChosen() { record.mSpeedList.push_back(speed->Speed()); }
  void SetReadTime();
  std::string ProgressText() const;
  void SendReadGressValue();
  void OnBackEvent();
  void OnExitEvent();
  void OnViewReport();
  void HandOverProgress();
  void RequestUpdateBookC2S();
  void RequestReaderSettleS2C(const protocol::Msg_S2C& message);

  // The reader's choices, which `ReadingSettingsBar` keeps: read_read_page_settings.cpp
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

  // The page
  Ref<PageSheet> sheet, BgLine;
  Ref<TypeWriteRound> engine;
  Ref<SceneObject> mTurPage, mPauseGo, mAllReadGo, speedOverlay, mSliderObj, mAllFinish, mGuideObj;
  Ref<Slider> mSlider;
  Ref<Text> countdownText;
  std::vector<Ref<SceneObject>> mStepObjList;
  // The settings bar
  Ref<SceneObject> NavigationSettings, speedProgressObj, NormalIcon, addSucessICon, mExit;
  /// The settings, the contents and the personal choices; and the marks on their tabs.
  std::vector<Ref<SceneObject>> panels, tabMarks;
  Ref<Slider> mReadSpeed;
  Ref<Text> TextTitle, mPageNumText, mSppedProgressText, mReadPackage, mBookWordCount;
  Ref<ReadingSettingsBar> settingsBar;
  Ref<ReadingSpeed> speed;
  Ref<BookCatalogue> catalogue;
  Ref<BookErrorPanel> errorPanel;

  ReadType readType = ReadType::RHYTHMICREADING;
  std::shared_ptr<const BookText> book;
  std::string mCurChooseID, mBookName, mBookFileNameID;
  int64_t bookId = 0;
  std::map<PageGeometry, PageTable> pageTables;
  const PageTable* pages = nullptr;
  int CurrentPages = 0;
  /// The offset that the reader last went to. It outlasts changes of font, so that they do not make the place drift.
  int place = 0;
  /// Pages shown since the progress was last reported.
  int Index = 0;

  ReadingRecord record;
  /// The seconds that a training task still has to run.
  std::optional<float> mCountdownTimer;
  /// The settings bar is open; the guide is; the last page has been read; the report is asked for or showing.
  bool IsOpen = false, isInGuide = false, IsReadEnd = false, IsExit = false;
  int indexGuide = 0;

  Gesture gesture = Gesture::None;
  float swipeOriginY = 0;
  bool isPulledBack = false;
  Tween slide;
  Routine sliderJump;

  friend ReadingSettingsBar;
  friend ReadingSpeed;
  REFLECTED(ReadReadPageNode)
};
