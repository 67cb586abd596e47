#pragma once

#include <memory>
#include <optional>

#include "core/screens/node.h"
#include "reading/page/page_turner.h"
#include "reading/page/reading_prefs.h"
#include "reading/page/reading_report.h"
#include "reading/page/reading_settings_bar.h"
#include "reading/page/reading_speed.h"

class BookCatalogue;
class BookErrorPanel;
class LoadedBook;
class Slider;
class Text;
class TypeWriteRound;

/// The screen on which a book is read. Open it, and call `InitData` at once. It runs and pauses the reading, and holds
/// the guide, a training task's countdown and the shelf; its parts lie beside it on the same object, each with its
/// own fields: `PageTurner` the pages and turns, `ReadingSpeed` the speed, `ReadingReport` the record and the report,
/// `ReadingSettingsBar` the bar and the reader's choices, and `BookCatalogue` the chapters and bookmarks. The names
/// that the template and the callers know stay on the page, which hands them to the part.
class ReadReadPageNode : public Node {
 public:
  /// `bookurl` is the path under which `BookLoader` has loaded the text, and `BookFileNameID` names the stored place.
  /// `slideValue` is in tens of characters a minute, `readPageNum` the percentage read before, and `timeAllTime` the
  /// seconds of a training task.
  void InitData(ReadType readType, const std::string& curChooseID, const std::string& bookurl, int slideValue,
                const std::string& book_id, const std::string& BookFileNameID, float readPageNum, float timeAllTime);
  /// The title to show, where it is not the name that `InitData` is given; before that.
  void SetTitle(const std::string& title) { bookTitle = title; }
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

  // Moving through the book, which `PageTurner` does.
  void SetBookCurrent();
  void OnLeftEvent();
  void OnRightSettingsEvent();
  /// Goes to the page that holds that offset of the text, and reads on.
  void GetChapter(int offset);

 private:
  // Running and pausing: read_read_page_node.cpp
  void OnCreate() override;
  void OnDestroy() override;
  void Update() override;
  bool IsMode(ReadType mode) const { return readType == mode; }
  bool IsPaced() const { return !IsMode(ReadType::CLASSICALREADING); }
  bool IsRunning() const;
  void RefuseBook();
  /// What follows a page that has been turned to.
  void OnPageShown();
  /// A book that grew is whole: its size and chapters are known.
  void OnBookWhole();
  /// A book whose rest could not be read says so, and is marked on the shelf.
  void TellIfCut();
  void ShowBookSize();
  void ReachEnd();
  void OnExpandSettingsEvent();
  /// Stops the reading and opens the bar. A pause interrupts the reading; leaving the page does not.
  void Pause(bool isInterruption = true);
  void OnApplicationFocus(bool hasFocus);
  void OpenSettingObj(bool isopen);
  void OnTeachEvent();
  void OnKnowOnEvent();
  void OnGuideBtnEvent();
  /// The back key over any of the guide's cards: the guide ends, and does not show again.
  void CloseGuide();
  void GetTrain(float timeAllTime);
  void CountDown(float seconds);
  void FinishTraining();
  void AutoAddBookShelf();
  void OnDiscussEvent();
  void SetOnShelf(bool isOnShelf);
  void ShowShelfMark(bool isOnShelf);

  // What the parts do, under the names that the template calls: read_read_page_forwarders.cpp
  void TurnChapter();
  void TurnPage(int page);
  void OnPageSliderMoved(float value);
  void InitSpeed(int slideValue);
  void OnSpeedChanged();
  void OnSpeedChosen();
  void SetReadTime();
  void SendReadGressValue();
  void OnBackEvent();
  void OnExitEvent();
  void OnViewReport();
  void ShowPanel(int index);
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

  Ref<TypeWriteRound> engine;
  Ref<SceneObject> mTurPage, mPauseGo, mAllReadGo, mSliderObj, mAllFinish, mGuideObj, NormalIcon, addSucessICon, mExit;
  Ref<Slider> mSlider;
  Ref<Text> countdownText;
  std::vector<Ref<SceneObject>> mStepObjList;
  Ref<PageTurner> turner;
  Ref<ReadingSettingsBar> settingsBar;
  Ref<ReadingSpeed> speed;
  Ref<ReadingReport> report;
  Ref<BookCatalogue> catalogue;
  Ref<BookErrorPanel> errorPanel;

  ReadType readType = ReadType::RHYTHMICREADING;
  std::shared_ptr<LoadedBook> book;
  /// Where the book's file lies.
  std::string bookFile;
  /// The name that the server and the stored place know the book by.
  std::string mCurChooseID;
  /// The title shown, which an import's own package may give; the name unless it is set.
  std::string bookTitle;
  int64_t bookId = 0;
  /// The seconds that a training task still has to run.
  std::optional<float> mCountdownTimer;
  /// The guide is showing; the last page has been read.
  bool isInGuide = false, IsReadEnd = false;
  int indexGuide = 0;

  friend PageTurner;
  friend ReadingReport;
  friend ReadingSettingsBar;
  friend ReadingSpeed;
  REFLECTED(ReadReadPageNode)
};
