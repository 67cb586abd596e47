#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "core/books/books.h"
#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "core/user_info_model.h"
#include "devtools/drive/desktop.h"
#include "devtools/drive/driver.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/media/audio.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "reading/books/book_loader.h"
#include "reading/books/book_text.h"
#include "reading/books/loaded_book.h"
#include "reading/page/page_turner.h"
#include "reading/page/read_read_page_node.h"
#include "server/core/call.h"
#include "server/server.h"
#include "tests/support/temporary_folder.h"

namespace {

/// A book of five chapters, each of which fills one page at the standard size.
class ReadingPageTest : public testing::Test {
 protected:
  ReadingPageTest() {
    driver.Run("signin");
    Prefs::SetInt(ReadingPrefs::Key("IsNewOpenGuide"), 1);
    for (const std::string number : {"一", "二", "三", "四", "五"}) {
      text += Utf::ToUtf16("第" + number + "章\n") + std::u16string(18 * 16, Utf::ToUtf16(number)[0]) + u"\n\n";
    }
  }

  void Read(ReadType mode, int speed = 300, ReadingType entrance = ReadingType::ReaderFree) {
    ReaderManager::Instance()->m_EpubDic["book"] = std::make_shared<LoadedBook>(BookText{text});
    Open(mode, speed, entrance);
  }
  /// The book that is loaded already.
  void Open(ReadType mode, int speed = 300, ReadingType entrance = ReadingType::ReaderFree) {
    const Ref<ReaderManager> readers = ReaderManager::Instance();
    readers->readerID = static_cast<int>(mode);
    readers->readerType = entrance;
    NodeManager::OpenNode<ReadReadPageNode>()->InitData(mode, "书", "book", speed, "200001", "书", 0, 5);
    driver.Wait(0.5);
  }
  void SeePage(const std::string& number, double seconds = 1) {
    driver.See(Format("sheet/mDisplayPageNum/\"{0}\"", number), seconds);
    driver.Gone("BgLine");
  }
  /// A book that is made here, as slowly as the test goes, as its thread would make it.
  std::shared_ptr<LoadedBook> Growing() {
    auto book = std::make_shared<LoadedBook>();
    book->Maker()->book.text.reserve(text.size());
    ReaderManager::Instance()->m_EpubDic["book"] = book;
    return book;
  }
  void Make(LoadedBook& book, size_t units) {
    std::u16string& made = book.Maker()->book.text;
    made.append(text, made.size(), units - made.size());
    book.Maker()->Made(made, units, static_cast<double>(units) / text.size());
    if (units < text.size()) return driver.Wait(0.2);
    auto& headings = book.Maker()->book.headings.emplace();
    for (const Chapter& chapter : FindChapters(made))
      headings.push_back({std::u16string(chapter.title), chapter.offset});
    book.Maker()->Finish();
  }
  void DismissMedals() {
    for (driver.Wait(3); NodeManager::GetNode("MedalGetNewNode"); driver.Wait(3)) driver.Press(Key::Back);
  }
  void Leave() {
    driver.Run("tap mExpandSettingsBtn\ntap mBack\ngone ReadReadPageNode");
    DismissMedals();
  }
  /// Opens the book once `make` has made its first part, turns three pages, and has `make` make the rest: the pages
  /// cut so far are cut as they were, and the page shown keeps its number.
  void ExpectPagesToStandOnceWhole(size_t firstPart, const std::function<void(size_t)>& make) {
    make(firstPart);
    Open(ReadType::CLASSICALREADING);
    const auto pages = [] { return &NodeManager::GetNode<ReadReadPageNode>()->GetComponent<PageTurner>()->Pages(); };
    driver.Run("tap mRightBtn\nwait 1\ntap mRightBtn\nwait 1\ntap mRightBtn");
    SeePage("4/…");
    std::vector<int> cut;
    for (int page = 0; page < pages()->PageCount(); ++page) cut.push_back(pages()->StartOf(page));
    ASSERT_GT(cut.size(), 40);
    make(text.size());
    driver.WaitFor("every page", [&] { return pages()->IsWhole(); }, 5);
    SeePage(Format("4/{0}", pages()->PageCount()));
    for (size_t page = 0; page < cut.size(); ++page)
      ASSERT_EQ(pages()->StartOf(static_cast<int>(page)), cut[page]) << page;
  }

  Driver driver;
  std::u16string text;
};

TEST_F(ReadingPageTest, APageComesAtOnceAfterTheLoadingScreenAndSlidesInOverItsDetailOtherwise) {
  const TemporaryFolder folder;
  const std::string file = folder.Path() / "短书.txt";
  Files::Write(file, Utf::ToUtf8(text));
  driver.Run(Format(
      "phone copy {0}\ntap btnReader\ntap addNewBookBtn\ntap \"本机导入\"\ntap PhoneSheet/\"短书\"\ntap mAddBookBtn\n"
      "see \"下载当前书目成功！\" 60\ntap \"确定\"\ntap bookDetailPar/\"短书\"\ntap guideNewBtn\n"
      "tap PlayBtn\nsee ReadingRhythmTeachingNode\ntap ReadingRhythmTeachingNode/btnClose\nwait 2.5",
      file));
  const auto page = [] { return NodeManager::GetNode<ReadReadPageNode>(); };
  const auto isSliding = [&] { return page()->animationMian->isSwitchAnimPlaying; };
  // The first time, the book loads behind the loading screen, and its page is in place as that goes.
  driver.Run("tap PlayBtn");
  driver.WaitFor("the page", [&] { return static_cast<bool>(page()); }, 10);
  EXPECT_FALSE(isSliding());
  driver.Gone("LoadingCartoonNode");
  Leave();
  // Loaded, it opens at once, and slides in over the detail.
  driver.Run("wait 2.5\ntap PlayBtn");
  driver.WaitFor("the page", [&] { return static_cast<bool>(page()); }, 10);
  EXPECT_TRUE(isSliding());
  driver.WaitFor("the page at rest", [&] { return !isSliding(); }, 1);
}

TEST_F(ReadingPageTest, EveryPacedModeTurnsItsPagesAndThePlaceIsKept) {
  for (int mode = 1; mode <= 6; ++mode) {
    ReadingPrefs::SetPlace("书", "book", {.page = 2});
    ReadingPrefs::SetSwitch(static_cast<ReadType>(mode), "TurnPage", true);
    Read(static_cast<ReadType>(mode));
    SeePage("3/5");
    SeePage("4/5", 25);
    driver.Audit();
    Leave();
  }
  Read(ReadType::CLASSICALREADING);
  SeePage("4/5");
  driver.Run("tap mRightBtn\nwait 1\ntap mRightBtn\nsee \"已经是最后一页了\"");
}

TEST_F(ReadingPageTest, ALongBookOpensAtItsPlaceBeyondWhatIsCutAtFirstAndCountsItsPagesOnceCut) {
  text.clear();
  for (int chapter = 1; chapter <= 400; ++chapter)
    text += Utf::ToUtf16(Format("第{0}章\n", chapter)) + std::u16string(18 * 16, u'字') + u"\n\n";
  ReadingPrefs::SetPlace("书", "book", {.page = 0, .offset = static_cast<int>(text.find(u"第399章"))});
  Read(ReadType::CLASSICALREADING);
  SeePage("399/400");
  driver.Run(R"(
    tap mRightBtn
    wait 1
    tap mRightBtn
    see "已经是最后一页了"
    tap mExpandSettingsBtn
    see mPageNumText/"400 页/ 400页"
    tap mBack
    gone ReadReadPageNode)");
}

TEST_F(ReadingPageTest, ABookThatGrowsShowsItsFirstPageAtOnceAndLandsOnAPlaceBeyondWhatWasMade) {
  text.clear();
  for (int chapter = 1; chapter <= 400; ++chapter)
    text += Utf::ToUtf16(Format("第{0}章\n", chapter)) + std::u16string(18 * 16, u'字') + u"\n\n";
  const auto chapterAt = [&](int chapter) { return text.find(Utf::ToUtf16(Format("第{0}章", chapter))); };
  const auto growing = [&] { return Growing(); };
  const auto make = [&](LoadedBook& book, size_t units) { Make(book, units); };
  const auto turner = [] { return NodeManager::GetNode<ReadReadPageNode>()->GetComponent<PageTurner>(); };

  // The first page shows while the last chapter is still to be made.
  auto book = growing();
  make(*book, chapterAt(11));
  Open(ReadType::CLASSICALREADING);
  ASSERT_TRUE(turner()->IsAtPlace());
  EXPECT_EQ(turner()->CurrentPage(), 0);
  EXPECT_TRUE(turner()->Pages().TextOf(0).starts_with(u"第1章\n字字"));
  EXPECT_GT(turner()->Pages().TotalPages(), 300);
  // The page count is told once it is known.
  SeePage("1/…");
  driver.Gone("LoadingCartoonNode");
  for (int chapter = 100; chapter <= 400; chapter += 100) make(*book, chapter < 400 ? chapterAt(chapter) : text.size());
  SeePage("1/400");
  driver.Run("tap mExpandSettingsBtn\nsee mPageNumText/\"1 页/ 400页\"\ntap mBack\ngone ReadReadPageNode");
  DismissMedals();

  // A place far beyond what is made waits behind the loading screen, and lands once its page is made.
  ReadingPrefs::SetPlace("书", "book", {.page = 0, .offset = static_cast<int>(chapterAt(399))});
  book = growing();
  make(*book, chapterAt(11));
  Open(ReadType::CLASSICALREADING);
  EXPECT_FALSE(turner()->IsAtPlace());
  driver.See("LoadingCartoonNode");
  make(*book, chapterAt(200));
  EXPECT_FALSE(turner()->IsAtPlace());
  // Its page ends where the next chapter begins one, which is known once the line after its heading is made.
  make(*book, chapterAt(400) + 295);
  driver.WaitFor("the place", [&] { return turner()->IsAtPlace(); }, 2);
  driver.Gone("LoadingCartoonNode");
  EXPECT_TRUE(turner()->Pages().TextOf(turner()->CurrentPage()).starts_with(u"第399章"));
  make(*book, text.size());
  SeePage("399/400");
  EXPECT_EQ(ReadingPrefs::GetPlace("书", "book").offset, static_cast<int>(chapterAt(399)));
}

TEST_F(ReadingPageTest, TheContentsOfABookThatGrowsAreComingUntilItIsWholeAndThenShow) {
  text.clear();
  for (int chapter = 1; chapter <= 400; ++chapter)
    text += Utf::ToUtf16(Format("第{0}章\n", chapter)) + std::u16string(18 * 16, u'字') + u"\n\n";
  const std::shared_ptr<LoadedBook> book = Growing();
  Make(*book, text.find(u"第11章"));
  Open(ReadType::CLASSICALREADING);
  driver.Run(R"(
    tap mExpandSettingsBtn
    tap NavigationSettings/"目录"
    tap mCatalogue
    see contentsComing
    gone emptyState
    gone CatalogueObj/"第1章")");
  // The bookmarks are known already; the contents keep coming behind them.
  driver.Run("tap bookmarkBtn\ngone contentsComing\ntap mCatalogueBtn\nsee contentsComing");
  Make(*book, text.size());
  driver.Run(R"(
    gone contentsComing
    gone emptyState
    see CatalogueObj/"第1章"
    see CatalogueObj/"第20章"
    tap CatalogueObj/"第20章"
    see sheet/"20/400")");
}

TEST_F(ReadingPageTest, APageOfABookThatGrowsKeepsItsNumberOnceTheBookIsWhole) {
  // Chapters of many lengths, so that pages cut without them would part elsewhere.
  text.clear();
  for (int chapter = 1; chapter <= 400; ++chapter)
    text += Utf::ToUtf16(Format("第{0}章\n", chapter)) + std::u16string(18 * (chapter % 7 * 5 + 3), u'字') + u"\n\n";
  const std::shared_ptr<LoadedBook> book = Growing();
  ExpectPagesToStandOnceWhole(text.find(u"第41章"), [&](size_t units) { Make(*book, units); });
}

// A book's own contents, placed as its chapters are made, part its pages from the first: once it is whole, the pages
// are not cut again, and none repeats its number or skips one.
TEST_F(ReadingPageTest, APageOfABookWithItsOwnContentsKeepsItsNumberOnceTheBookIsWhole) {
  text.clear();
  std::vector<BookText::Entry> contents;
  for (int chapter = 1; chapter <= 400; ++chapter) {
    contents.push_back({Utf::ToUtf16(Format("故事{0}", chapter)), static_cast<int>(text.size())});
    text += Utf::ToUtf16(Format("故事{0}\n", chapter)) + std::u16string(18 * (chapter % 7 * 5 + 3), u'字') + u"\n\n";
  }
  const std::shared_ptr<LoadedBook> book = Growing();
  auto& placed = book->Maker()->book.contents;
  placed.reserve(contents.size());
  ExpectPagesToStandOnceWhole(text.find(u"故事41\n"), [&](size_t units) {
    while (placed.size() < contents.size() && size_t(contents[placed.size()].offset) < units)
      placed.push_back(contents[placed.size()]);
    book->Maker()->Placed(placed.size());
    Make(*book, units);
  });
}

TEST_F(ReadingPageTest, AWholeBookWithoutContentsSaysSo) {
  text = u"没有一个标题的书。";
  Read(ReadType::CLASSICALREADING);
  driver.Run(R"(
    tap mExpandSettingsBtn
    tap NavigationSettings/"目录"
    tap mCatalogue
    see emptyState/"没获取到目录"
    gone contentsComing)");
}

TEST_F(ReadingPageTest, ABigFileOpensOnItsFirstPartAndEndsAsItIsWritten) {
  text.clear();
  for (int chapter = 1; chapter <= 2000; ++chapter)
    text += Utf::ToUtf16(Format("第{0}章\r\n", chapter)) + std::u16string(18 * 16, u'字') + u"\r\n\r\n";
  const TemporaryFolder folder;
  const std::string path = folder.Path() / "大书.txt";
  Files::Write(path, Utf::ToUtf8(text));
  bool isOpen = false;
  BookLoader::CreateText(path, {AppLifetime(), [&] { isOpen = true; }});
  driver.WaitFor("the book", [&] { return isOpen; }, 10);
  const std::shared_ptr<LoadedBook> book = BookLoader::Find(path);
  ASSERT_TRUE(book);
  // The rest is made on a thread of its own, in real time however the clock of the frames runs.
  for (int tries = 0; tries < 6000 && (book->TakeMade(), !book->IsWhole()); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(book->IsWhole());
  EXPECT_TRUE(book->Text() == text);
  EXPECT_TRUE(book->Failure().empty());
  EXPECT_EQ(ChaptersOf(book->Whole()).size(), 2000);
}

TEST_F(ReadingPageTest, AReadPageWaitsForTheHandAndGesturesTurnAndChangeSpeed) {
  Read(ReadType::LINEREADING, 100);
  driver.Run("see mTurPage 30\nwait 3");
  SeePage("1/5");
  driver.Run("drag 900 900 300 900 0.3");
  SeePage("2/5");
  driver.Run("drag 200 900 800 900 0.3");
  SeePage("1/5");
  driver.Run("drag 540 1000 540 940 0.3\nsee sheet/\"950\"");
  Leave();
  EXPECT_EQ(ReaderManager::StoredSpeed(ReadType::LINEREADING), 95);
}

/// As in every desktop reader; but not while something lies over the page.
TEST_F(ReadingPageTest, TheArrowsPageKeysAndSpaceTurnPages) {
  ReadingPrefs::SetPlace("书", "book", {.page = 0});
  Read(ReadType::CLASSICALREADING);
  SeePage("1/5");
  const struct {
    Key key;
    const char* page;
  } kTurns[] = {{Key::Right, "2/5"}, {Key::PageDown, "3/5"}, {Key::Space, "4/5"}, {Key::Down, "5/5"},
                {Key::Left, "4/5"},  {Key::PageUp, "3/5"},   {Key::Up, "2/5"}};
  for (const auto& turn : kTurns) {
    driver.Press(turn.key);
    SeePage(turn.page);
  }
  driver.Run("tap mExpandSettingsBtn\nwait 1");
  driver.Press(Key::Right);
  driver.Run("wait 1\ntap \"继续阅读\"\nwait 1");
  SeePage("2/5");
  Leave();
}

/// The page's foot tells what the report tells, and reaches the end once the reader turns on from the last page.
TEST_F(ReadingPageTest, TheProgressOnThePageReachesTheEndOfTheBook) {
  ReadingPrefs::SetPlace("书", "book", {.page = 0});
  Read(ReadType::CLASSICALREADING);
  const Ref<PageTurner> turner = NodeManager::GetNode<ReadReadPageNode>()->GetComponent<PageTurner>();
  for (const auto [page, percent] : {std::pair{"1/5", "20.0%"},
                                     {"2/5", "40.0%"},
                                     {"3/5", "60.0%"},
                                     {"4/5", "80.0%"},
                                     {"5/5", "80.0%"},
                                     {"5/5", "100.0%"}}) {
    SeePage(page);
    driver.See(Format("sheet/mReadingProgress/\"{0}\"", percent));
    EXPECT_EQ(Format("{0:F1}%", turner->Percent()), percent) << page;
    driver.Press(Key::Right);
    driver.Wait(0.5);
  }
  Leave();
}

TEST_F(ReadingPageTest, BookmarksAndThePlaceSurviveAChangeOfFont) {
  Read(ReadType::CLASSICALREADING);
  // A mark lights once the server has it, by the save's own answer: the list is not fetched again.
  driver.Run(R"(
    tap mExpandSettingsBtn
    server hold 10196
    server hold 10194
    tap SettingBookMark
    wait 1
    gone SettingBookMarkOnClick
    server release 10196
    see SettingBookMarkOnClick
    server release 10194
    tap NavigationSettings/"目录"
    tap mCatalogue
    key back
    gone CatalogueObj
    see ReadReadPageNode
    tap mCatalogue
    tap CatalogueObj/"第四章"
    see sheet/"4/5"
    tap mExpandSettingsBtn
    tap SettingBookMark
    tap mBack
    gone ReadReadPageNode)");
  ReadingPrefs::SetFontSize(FontSize::LARAGE);
  Read(ReadType::CLASSICALREADING);
  driver.Run(R"(
    see sheet/"第四章"
    tap mExpandSettingsBtn
    tap SettingBookMarkOnClick
    tap NavigationSettings/"目录"
    tap "我的书签"
    see mBookMarkObj/"第一章"
    gone mBookMarkObj/"第四章"
    key back
    gone mBookMarkObj
    tap "我的书签"
    audit
    tap mBookMarkObj/"第1页"
    see sheet/"第一章")");
}

TEST_F(ReadingPageTest, ATaskCountsOnlyTheTimeSpentReading) {
  Read(ReadType::WINDOWREADING, 30, ReadingType::ReaderTraining);
  driver.Run("wait 2\ntap mExpandSettingsBtn\nwait 10\ngone mAllFinish 0\ntap \"继续阅读\"\nsee mAllFinish 4");
  Leave();
  EXPECT_EQ(ReaderManager::Instance()->readTime, 5);
}

// A page of about 290 characters at 400 a minute takes 44 s, and may wait 176 s more, as long as the slowest reader
// takes over it: a child who reads on after its pace keeps every second, and one who lays the phone aside on it for ten
// minutes gets no more, nor the medal of ten minutes read.
TEST_F(ReadingPageTest, AReadPageThatWaitsCountsOnlyAsLongAsASlowReaderNeedsForIt) {
  const int64_t user = std::stoll(UserInfoModel::Instance()->UserId());
  for (const auto& [held, least, most] :
       std::vector<std::tuple<int, int, int>>{{100, 99, 102}, {200, 199, 202}, {660, 216, 224}}) {
    SCOPED_TRACE(Format("held {0} s", held));
    Read(ReadType::LINEREADING, 40);
    driver.Run(Format("see mTurPage 60\nwait {0}\nkey back\nsee ReadPageSettleNode", held - 44));
    DismissMedals();
    driver.Server().Control().Transact([&](server::Call& call) {
      const int64_t seconds = call.db.Number("SELECT seconds FROM readings ORDER BY id DESC LIMIT 1");
      EXPECT_GE(seconds, least);
      EXPECT_LE(seconds, most);
      EXPECT_EQ(
          call.db.Number("SELECT count(*) FROM wonMedals WHERE user = ? AND family = ?", user, protocol::MEDAL_READER),
          0);
    });
    driver.Run("tap mFinishReadingBtn\ngone ReadReadPageNode");
  }
}

TEST_F(ReadingPageTest, TheReportFollowsTheReadingAndLeadsBackIntoIt) {
  Read(ReadType::LINEREADING);
  driver.Run(R"(
    wait 20
    tap mExpandSettingsBtn
    wait 10
    tap "继续阅读"
    wait 12
    key back
    see mInterruptText/"1")");
  DismissMedals();
  driver.Run(R"(
    tap mReadOnBtn
    gone NavigationSettings
    wait 31
    audit
    drag 900 900 300 900 0.2)");
  EXPECT_EQ(ReaderManager::Instance()->readTime, 32);
  SeePage("2/5");

  // The end of the book is no interruption, nor is leaving the page.
  NodeManager::GetNode<ReadReadPageNode>()->GetChapter(static_cast<int>(text.size()));
  driver.Run(R"(
    see mTurPage
    tap mRightBtn
    see mInterruptText/"1")");
  DismissMedals();
  driver.Run(R"(
    see ReadPageSettleNode/"100"
    tap mFinishReadingBtn
    gone ReadPageSettleNode
    gone ReadReadPageNode
    tap btnReader)");
}

/// Not the speeds that were set: the characters that were shown a minute, on which the medals stand too.
TEST_F(ReadingPageTest, TheReportGivesThePaceThatWasShown) {
  // 10 s at 1000 characters a minute, then 30 s at 950 over two pages: the average is nearer the longer.
  ReadingPrefs::SetSwitch(ReadType::CHARACTERSREADING, "TurnPage", true);
  Read(ReadType::CHARACTERSREADING, 100);
  driver.Run("wait 10\ndrag 540 1000 540 940 0.3\nsee sheet/\"950\"\nwait 30\nkey back");
  DismissMedals();
  driver.Run(R"(see top/"1000")");
  int64_t speed = 0;
  driver.Server().Control().Transact(
      [&](server::Call& call) { speed = call.db.First("SELECT speed FROM readings")->Long("speed"); });
  EXPECT_GT(speed, 955);
  EXPECT_LT(speed, 970);
  driver.See(Format("average/\"{0}\"", speed));
}

// However the speed is set, a tap on the slider's track among them, what is read from then on is read at it: the top
// speed is that speed's own. A reading left with no pause was never interrupted.
TEST_F(ReadingPageTest, ASpeedTappedOnTheTrackIsASpeedOfItsOwn) {
  for (const bool isTapped : {false, true}) {
    SCOPED_TRACE(isTapped ? "tapped" : "untouched");
    Read(ReadType::LINEREADING, 30);
    int speed = 300;
    if (isTapped) {
      driver.Run("wait 10\ntap mExpandSettingsBtn\ntap NavigationSettings/\"设置\"");
      const Rect track = driver.See("mSpeedProgress")->WorldRect();
      driver.TapAt({track.x + track.width * 0.9f, track.y + track.height / 2});
      speed = RoundToInt(driver.See("mSpeedProgress")->GetComponent<Slider>()->GetValue()) * 10;
      ASSERT_GT(speed, 600);
      driver.Run("tap 540 1200\ngone NavigationSettings");
    }
    // A free reading shorter than half a minute has no report.
    driver.Run("wait 35\nkey back");
    DismissMedals();
    driver.See(Format("top/\"{0}\"", speed));
    driver.See("mInterruptText/\"" + std::string(isTapped ? "1" : "0") + "\"");
    driver.Run("tap mFinishReadingBtn\ngone ReadReadPageNode");
  }
}

// The app is killed in the middle of a reading: what was told before the kill is kept, the seconds up to the last
// report (every fifth page, and every minute) and the place, on which the shelf and the page then agree.
TEST_F(ReadingPageTest, AKillInTheMiddleOfAReadingLosesOnlyItsLastStretch) {
  for (const std::string number : {"六", "七", "八", "九", "十", "十一", "十二"})
    text += Utf::ToUtf16("第" + number + "章\n") + std::u16string(18 * 16, u'字') + u"\n\n";
  ReadingPrefs::SetSwitch(ReadType::LINEREADING, "TurnPage", true);
  Read(ReadType::LINEREADING, 150);
  driver.Wait(75);
  driver.Run("restart\nsee btnCourse 20");
  int64_t seconds = 0, page = -1;
  driver.Server().Control().Transact([&](server::Call& call) {
    seconds = call.db.Number("SELECT coalesce(sum(seconds), 0) FROM readings");
    page = call.db.Number("SELECT page FROM userBooks WHERE book = 200001");
  });
  EXPECT_GE(seconds, 60);
  EXPECT_LE(seconds, 75);
  EXPECT_GT(page, 0);
  Read(ReadType::LINEREADING, 150);
  SeePage(Format("{0}/12", page + 1));
}

// An own file of 1,008 characters, paused, its place dragged to its end, and its last page read on: no book is read to
// its end in those few seconds, for the fastest pace of any mode takes 20 s to show that much.
TEST_F(ReadingPageTest, AnOwnFileDraggedToItsEndIsNotReadInSeconds) {
  const int64_t user = std::stoll(UserInfoModel::Instance()->UserId());
  driver.Server().Control().Transact([&](server::Call& call) {
    call.db.Run("INSERT INTO importedBooks VALUES (?, 1, '书', '/files/书.txt', ?, 0)", user, call.now);
  });
  const Ref<ReaderManager> readers = ReaderManager::Instance();
  readers->m_EpubDic["own"] = std::make_shared<LoadedBook>(BookText{std::u16string(1008, u'字')});
  readers->readerID = static_cast<int>(ReadType::LINEREADING);
  readers->readerType = ReadingType::ReaderFree;
  NodeManager::OpenNode<ReadReadPageNode>()->InitData(ReadType::LINEREADING, "书", "own", 150, "1", "书", 0, 5);
  driver.Run("wait 1\ntap mExpandSettingsBtn");
  const Ref<Slider> place = driver.See("mReadSpeed")->GetComponent<Slider>();
  place->SetValue(place->MaxValue());
  driver.Run("wait 1\ntap 540 1200\ngone NavigationSettings\nsee mTurPage 15\ntap mRightBtn\ngone ReadReadPageNode");
  DismissMedals();
  driver.Server().Control().Transact([&](server::Call& call) {
    EXPECT_EQ(call.db.Number("SELECT count(*) FROM recordedReadings WHERE user = ? AND book = 1", user), 1);
    EXPECT_EQ(call.db.Number("SELECT count(*) FROM recordedReadings WHERE user = ? AND isFinished", user), 0);
    EXPECT_EQ(
        call.db.Number("SELECT count(*) FROM wonMedals WHERE user = ? AND family = ?", user, protocol::MEDAL_READER),
        0);
  });
}

TEST_F(ReadingPageTest, MusicIsHeardOnlyWhileThePageIsOpen) {
  const auto loudness = [&] {
    driver.Wait(1);
    Audio::TakeCaptured();
    driver.Wait(3);
    return std::ranges::max(Audio::TakeCaptured());
  };
  constexpr int kDither = 1, kAudible = 1000;
  Audio::StartCapture();
  Read(ReadType::CLASSICALREADING);
  EXPECT_LE(loudness(), kDither);
  driver.Run("tap mExpandSettingsBtn\ntap \"个性化\"");
  driver.Run("tap \"海浪\"");
  EXPECT_GT(loudness(), kAudible);
  driver.Run("tap mBack\ngone ReadReadPageNode");
  DismissMedals();
  EXPECT_LE(loudness(), kDither);
  Read(ReadType::CLASSICALREADING);
  EXPECT_GT(loudness(), kAudible) << "the choice is remembered";
}

TEST_F(ReadingPageTest, ABlankBookGivesATipAndAWayBack) {
  text = u"\u3000\t\n";
  Read(ReadType::RHYTHMICREADING);
  driver.Run("see \"加载书目错误！\"\ntap \"确定\"\ngone ReadReadPageNode");
}

// In a real window, a read page that holds lets the window rest, and its frames come seldom: every second of it is
// reading all the same. Counted from outside, by the wall clock: a minute on the page is a minute read, at two speeds
// in two modes.
// A child who reads on from a book's start for a minute and more, at any pace of the scale and any window's size, keeps
// the speed that the pages showed: what the pace read lies within the pages reached, however many a page holds.
TEST(ReadingPageAtEverySize, AMinuteReadAtAnyPaceKeepsItsSpeed) {
  std::u16string text;
  for (int chapter = 1; chapter <= 40; ++chapter)
    text += Utf::ToUtf16(Format("第{0}章\n", chapter)) + std::u16string(18 * 16, u'字') + u"\n\n";
  for (const Vec2 size : {Vec2{540, 960}, Vec2{540, 1170}, Vec2{768, 1024}}) {
    DriverOptions options;
    options.app.engine.windowSize = size;
    Driver driver(options);
    driver.Run("signin");
    Prefs::SetInt(ReadingPrefs::Key("IsNewOpenGuide"), 1);
    ReadingPrefs::SetSwitch(ReadType::LINEREADING, "TurnPage", true);
    // An own file, so that its text is the one read here.
    const int64_t user = std::stoll(UserInfoModel::Instance()->UserId());
    driver.Server().Control().Transact([&](server::Call& call) {
      call.db.Run("INSERT INTO importedBooks VALUES (?, 1, '书', '/files/书.txt', ?, 0)", user, call.now);
    });
    for (const int speed : {20, 40, 80, 120, 300}) {
      SCOPED_TRACE(Format("{0}0 a minute at {1}x{2}", speed, size.x, size.y));
      const Ref<ReaderManager> readers = ReaderManager::Instance();
      readers->m_EpubDic["book"] = std::make_shared<LoadedBook>(BookText{text});
      readers->readerID = static_cast<int>(ReadType::LINEREADING);
      readers->readerType = ReadingType::ReaderFree;
      ReadingPrefs::SetPlace("书", "book", {.page = 0, .offset = 0});
      NodeManager::OpenNode<ReadReadPageNode>()->InitData(ReadType::LINEREADING, "书", "book", speed, "1", "书", 0, 5);
      driver.Run("wait 65\nkey back\nsee ReadPageSettleNode");
      for (driver.Wait(3); NodeManager::GetNode("MedalGetNewNode"); driver.Wait(3)) driver.Press(Key::Back);
      int64_t kept = 0, seconds = 0;
      driver.Server().Control().Transact([&](server::Call& call) {
        kept = call.db.Number("SELECT speed FROM recordedReadings ORDER BY rowid DESC LIMIT 1");
        seconds = call.db.Number("SELECT seconds FROM readings ORDER BY id DESC LIMIT 1");
      });
      EXPECT_GE(kept, speed * 10 * 0.95);
      EXPECT_GE(seconds, 64);
      driver.Run("tap mFinishReadingBtn\ngone ReadReadPageNode");
    }
  }
}

TEST(ReadingPageInAWindow, AMinuteOnAHeldPageCountsAMinute) {
  if (!Desktop::CanMakeOwn()) GTEST_SKIP() << "no virtual desktop can be made here";
  const Desktop desktop(Desktop::Choice::Own, 1280, 1400);
  DriverOptions options;
  options.app.engine.isHeadless = false;
  Driver driver(options);
  driver.Run("signin");
  Prefs::SetInt(ReadingPrefs::Key("IsNewOpenGuide"), 1);
  std::u16string text;
  for (const std::string number : {"一", "二"})
    text += Utf::ToUtf16("第" + number + "章\n") + std::u16string(18 * 16, Utf::ToUtf16(number)[0]) + u"\n\n";
  for (const auto& [mode, speed] : std::vector<std::pair<ReadType, int>>{{ReadType::LINEREADING, 150},
                                                                         {ReadType::LINEREADING, 90},
                                                                         {ReadType::WINDOWREADING, 150},
                                                                         {ReadType::WINDOWREADING, 90}}) {
    SCOPED_TRACE(Format("mode {0} at {1}0", static_cast<int>(mode), speed));
    const Ref<ReaderManager> readers = ReaderManager::Instance();
    readers->m_EpubDic["book"] = std::make_shared<LoadedBook>(BookText{text});
    readers->readerID = static_cast<int>(mode);
    readers->readerType = ReadingType::ReaderFree;
    NodeManager::OpenNode<ReadReadPageNode>()->InitData(mode, "书", "book", speed, "200001", "书", 0, 5);
    driver.Wait(0.5);
    const double start = SteadyMilliseconds();
    driver.Live(60);
    const double lived = (SteadyMilliseconds() - start) / 1000;
    driver.Run("key back\nsee ReadPageSettleNode");
    for (driver.Wait(3); NodeManager::GetNode("MedalGetNewNode"); driver.Wait(3)) driver.Press(Key::Back);
    int64_t seconds = 0;
    driver.Server().Control().Transact(
        [&](server::Call& call) { seconds = call.db.Number("SELECT seconds FROM readings ORDER BY id DESC LIMIT 1"); });
    EXPECT_GE(seconds, std::floor(lived) - 1);
    EXPECT_LE(seconds, std::ceil(lived) + 1);
    driver.Run("tap mFinishReadingBtn\ngone ReadReadPageNode");
  }
}

// The shelf and the recent readings show a catalogue's book as far as the server was told, and an own file as far as
// the device keeps: after a kill, either is where the book opens.
TEST_F(ReadingPageTest, AfterAKillTheShelfShowsThePlaceThatTheBookOpensAt) {
  text.clear();
  for (int chapter = 1; chapter <= 400; ++chapter)
    text += Utf::ToUtf16(Format("第{0}章\n", chapter)) + std::u16string(18 * 16, u'字') + u"\n\n";
  ReadingPrefs::SetSwitch(ReadType::LINEREADING, "TurnPage", true);
  const int64_t user = std::stoll(UserInfoModel::Instance()->UserId());
  driver.Server().Control().Transact([&](server::Call& call) {
    call.db.Run("INSERT INTO importedBooks VALUES (?, 1, '书', '/files/书.txt', ?, 0)", user, call.now);
  });
  for (const std::string id : {"200001", "1"}) {
    const auto read = [&] {
      ReaderManager::Instance()->m_EpubDic["book"] = std::make_shared<LoadedBook>(BookText{text});
      ReaderManager::Instance()->readerID = static_cast<int>(ReadType::LINEREADING);
      NodeManager::OpenNode<ReadReadPageNode>()->InitData(ReadType::LINEREADING, "书", "book", 600, id, "书", 0, 5);
      driver.Wait(0.5);
    };
    read();
    driver.Wait(130);
    driver.Run("restart\nsee btnCourse 20");
    protocol::BookDetail book;
    book.set_bookid(std::stoll(id));
    book.set_bookname("书");
    if (!Books::IsImported(book)) {
      driver.Server().Control().Transact([&](server::Call& call) {
        book.set_bookreadscale(
            Format("{0}", call.db.Number("SELECT percent * 10 FROM userBooks WHERE book = ?", book.bookid()) / 10.0));
      });
    }
    const std::string shown = Format("{0:F1}%", Books::Progress(book));
    read();
    driver.See(Format("sheet/mReadingProgress/\"{0}\"", shown));
    EXPECT_NE(shown, "0.3%") << id;
    Leave();
  }
}

}  // namespace
