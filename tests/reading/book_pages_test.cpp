// Every character of a book lies on a page, and every entry of its contents on the page that it names: as the book
// is made behind its first page, and when it is opened again whole.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "devtools/drive/driver.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "engine/text/format.h"
#include "engine/text/utf.h"
#include "reading/books/book_loader.h"
#include "reading/books/loaded_book.h"
#include "reading/page/page_turner.h"
#include "reading/page/read_read_page_node.h"
#include "reading/page/reading_prefs.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/zip_file.h"

namespace {

/// Units of a book that its first part holds: the page opens on so many.
constexpr size_t kFirstPart = 64 << 10;
constexpr size_t kParagraph = 150;

std::u16string Paragraph(size_t seed, size_t length) {
  std::u16string paragraph;
  for (size_t i = 0; i < length; ++i) paragraph += static_cast<char16_t>(u'一' + (seed * 31 + i * 7) % 3000);
  return paragraph;
}

/// An EPUB whose chapters hold so many characters each, with a list of contents whose titles read as no heading. With
/// ids, each entry points at its title, which follows a line of the chapter's own.
void WriteEpub(const std::filesystem::path& file, const std::vector<size_t>& chapters, bool hasIds) {
  std::map<std::string, std::string> entries{
      {"META-INF/container.xml", "<container><rootfiles><rootfile full-path='OPS/book.opf'/></rootfiles></container>"}};
  std::string manifest = "<item id='nav' href='nav.xhtml' properties='nav' media-type='application/xhtml+xml'/>";
  std::string spine, nav;
  for (size_t chapter = 1; chapter <= chapters.size(); ++chapter) {
    const std::string name = Format("c{0}.xhtml", chapter), title = Format("山居{0}", chapter);
    std::string html = "<html><body>";
    if (hasIds) html += "<p>序" + std::to_string(chapter) + "</p>";
    html += Format("<h2 id='t{0}'>{1}</h2>", chapter, title);
    for (size_t made = 0; made < chapters[chapter - 1]; made += kParagraph)
      html +=
          "<p>" + Utf::ToUtf8(Paragraph(chapter + made, std::min(kParagraph, chapters[chapter - 1] - made))) + "</p>";
    entries["OPS/" + name] = html + "</body></html>";
    manifest += Format("<item id='c{0}' href='{1}' media-type='application/xhtml+xml'/>", chapter, name);
    spine += Format("<itemref idref='c{0}'/>", chapter);
    nav += Format("<li><a href='{0}{1}'>{2}</a></li>", name, hasIds ? Format("#t{0}", chapter) : "", title);
  }
  entries["OPS/book.opf"] =
      "<package><metadata/><manifest>" + manifest + "</manifest><spine>" + spine + "</spine></package>";
  entries["OPS/nav.xhtml"] = "<html><body><nav epub:type='toc'><ol>" + nav + "</ol></nav></body></html>";
  WriteZip(file, entries);
}

/// A plain text whose first paragraph has no end for megabytes, before two chapters.
void WriteLongParagraph(const std::filesystem::path& file) {
  std::u16string text = Paragraph(1, 5'000'000 / 3);
  text += u"\n第二章 海\n" + Paragraph(2, 900) + u"\n第三章 山\n" + Paragraph(3, 300) + u"\n";
  Files::Write(file, Utf::ToUtf8(text));
}

/// The text without what a page leaves out or shows otherwise: the ends of lines and the spaces.
std::u16string Unspaced(std::u16string_view text) {
  std::u16string kept;
  for (const char16_t unit : text) {
    if (std::u16string_view(u" \t\r\n\u3000\u00A0\uFEFF").find(unit) == std::u16string_view::npos) kept += unit;
  }
  return kept;
}

class BookPagesTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteEpub(folder.Path() / "one.epub", {100'000}, false);
    WriteEpub(folder.Path() / "one-ids.epub", {100'000}, true);
    WriteEpub(folder.Path() / "two.epub", {40'000, 60'000}, false);
    WriteEpub(folder.Path() / "two-ids.epub", {40'000, 60'000}, true);
    WriteEpub(folder.Path() / "many.epub", std::vector<size_t>(200, 600), false);
    WriteEpub(folder.Path() / "many-ids.epub", std::vector<size_t>(200, 600), true);
    WriteLongParagraph(folder.Path() / "paragraph.txt");
  }

  static Ref<PageTurner> Turner() { return NodeManager::GetNode<ReadReadPageNode>()->GetComponent<PageTurner>(); }

  /// Opens the book on the reading page as the reader's list does, once it is in the cache.
  static void Open(Driver& driver, const std::string& path) {
    NodeManager::OpenNode<ReadReadPageNode>()->InitData(ReadType::CLASSICALREADING, "书", path, 300, "200001", path, 0,
                                                        5);
    driver.Wait(0.5);
  }

  /// Makes the book behind its page, a piece every few frames, as its thread would; its contents come at its end.
  /// The reader does what they do after each piece, and once the book is whole.
  static void OpenWhileMade(
      Driver& driver, const std::string& path, const BookText& whole, const std::function<void()>& meanwhile = [] {}) {
    auto book = std::make_shared<LoadedBook>();
    LoadedBook::Making& making = *book->Maker();
    making.book.text.reserve(whole.text.size());
    ReaderManager::Instance()->m_EpubDic[path] = book;
    const auto make = [&](size_t units) {
      making.book.text.append(whole.text, making.book.text.size(), units - making.book.text.size());
      making.Made(making.book.text, units, static_cast<double>(units) / whole.text.size());
    };
    make(std::min(whole.text.size(), kFirstPart));
    Open(driver, path);
    ASSERT_TRUE(NodeManager::GetNode<ReadReadPageNode>()->GetComponent<PageTurner>()->HasPages()) << path;
    for (size_t made = kFirstPart; made < whole.text.size(); made += kFirstPart / 2) {
      make(std::min(whole.text.size(), made));
      driver.Step(3);
      meanwhile();
    }
    make(whole.text.size());
    making.book.contents = whole.contents;
    // The loader finds the headings of a book without contents as it ends.
    if (whole.contents.empty()) {
      auto& headings = making.book.headings.emplace();
      for (const Chapter& chapter : FindChapters(whole.text))
        headings.push_back({std::u16string(chapter.title), chapter.offset});
    }
    making.Finish();
    driver.Step(3);
    meanwhile();
  }

  /// Every unit of the book is on a page, and every entry of its contents on the page named for it.
  static void ExpectWhole(Driver& driver, const std::string& path, const std::string& when) {
    const std::shared_ptr<LoadedBook> book = BookLoader::Find(path);
    // The page takes in what is made, each frame.
    driver.WaitFor("the book", [&] { return book->IsWhole(); }, 5);
    Turner()->CutWhole();
    const PageTable& pages = Turner()->Pages();
    ASSERT_TRUE(pages.IsWhole());
    std::u16string shown;
    for (int page = 0; page < pages.PageCount(); ++page) shown += Unspaced(pages.TextOf(page));
    EXPECT_TRUE(shown == Unspaced(book->Text()))
        << path << when << ": " << shown.size() << " of " << Unspaced(book->Text()).size() << " units are on pages";
    const std::vector<Chapter> chapters = ChaptersOf(book->Whole());
    ASSERT_FALSE(chapters.empty()) << path;
    int misplaced = 0;
    for (const Chapter& chapter : chapters)
      misplaced +=
          Unspaced(pages.TextOf(pages.PageAt(chapter.offset))).find(Unspaced(chapter.title)) == std::u16string::npos;
    EXPECT_EQ(misplaced, 0) << path << when << ": of " << chapters.size() << " entries";

    // The drawer lists them.
    driver.Run(Format(R"(
      tap mExpandSettingsBtn
      tap NavigationSettings/"目录"
      tap mCatalogue
      gone contentsComing
      gone emptyState
      see CatalogueObj/"{0}"
      key back
      tap mBack
      gone ReadReadPageNode)",
                      Utf::ToUtf8(chapters.front().title)));
    for (driver.Wait(3); NodeManager::GetNode("MedalGetNewNode"); driver.Wait(3)) driver.Press(Key::Back);
  }

  const TemporaryFolder folder;
};

TEST_F(BookPagesTest, EveryUnitAndEveryEntryLiesOnItsPageAtEverySizeWhileMadeAndWhenOpenedAgain) {
  for (const Vec2 size : {Vec2{540, 960}, Vec2{540, 1170}, Vec2{768, 1024}}) {
    DriverOptions options;
    options.app.engine.windowSize = size;
    Driver driver(options);
    driver.Run("signin");
    Prefs::SetInt(ReadingPrefs::Key("IsNewOpenGuide"), 1);
    for (const char* name :
         {"one.epub", "one-ids.epub", "two.epub", "two-ids.epub", "many.epub", "many-ids.epub", "paragraph.txt"}) {
      const std::string path = folder.Path() / name, when = Format(" at {0}x{1}", size.x, size.y);
      const BookText whole = BookLoader::Read(path);
      OpenWhileMade(driver, path, whole);
      ExpectWhole(driver, path, when + ", made while open");
      Open(driver, path);
      ExpectWhole(driver, path, when + ", opened again");
    }
  }
}

/// A reader who pages on from a book's first open, while it is made and as its contents cut its pages again, reads it
/// once and in order: each page begins where the one before it ended, and the page before the reader never changes.
TEST_F(BookPagesTest, PagesReadOnFromTheFirstOpenJoinIntoTheBookAcrossTheCutAgain) {
  std::vector<size_t> chapters;
  for (size_t chapter = 0; chapter < 200; ++chapter) chapters.push_back(300 + chapter * 977 % 2700);
  WriteEpub(folder.Path() / "named.epub", chapters, false);
  WriteEpub(folder.Path() / "named-ids.epub", chapters, true);
  for (const Vec2 size : {Vec2{540, 960}, Vec2{768, 1024}}) {
    DriverOptions options;
    options.app.engine.windowSize = size;
    Driver driver(options);
    driver.Run("signin");
    Prefs::SetInt(ReadingPrefs::Key("IsNewOpenGuide"), 1);
    for (const char* name : {"named.epub", "named-ids.epub"}) {
      const std::string path = folder.Path() / name;
      SCOPED_TRACE(Format("{0} at {1}x{2}", name, size.x, size.y));
      const BookText whole = BookLoader::Read(path);
      std::u16string read, shown;
      int changed = 0;
      // Reads so many pages on, as far as they are cut: the reader cannot turn past what is made.
      const auto readOn = [&](int turns) {
        const Ref<PageTurner> turner = Turner();
        for (int turn = 0; turn < turns && turner->CurrentPage() + 1 < turner->Pages().PageCount(); ++turn) {
          const std::u16string now = Unspaced(turner->Pages().TextOf(turner->CurrentPage()));
          changed += !shown.empty() && now != shown;
          read += now;
          turner->TurnPage(turner->CurrentPage() + 1);
          shown = Unspaced(turner->Pages().TextOf(turner->CurrentPage()));
        }
      };
      OpenWhileMade(driver, path, whole, [&] { readOn(20); });
      ASSERT_TRUE(BookLoader::Find(path)->IsWhole());
      // The page cuts the whole book again 8 ms a frame, so a busy machine takes more frames.
      driver.WaitFor("the pages cut again", [] { return Turner()->Pages().IsWhole(); }, 5);
      readOn(INT_MAX);
      read += Unspaced(Turner()->Pages().TextOf(Turner()->CurrentPage()));
      EXPECT_TRUE(Turner()->IsLastPage());
      EXPECT_EQ(changed, 0) << "pages changed under the reader";
      const std::u16string book = Unspaced(whole.text);
      const auto readEnd = std::ranges::mismatch(read, book).in1;
      EXPECT_TRUE(read == book) << "the pages read part from the book after " << readEnd - read.begin() << " of "
                                << book.size() << " units, having read " << read.size();
      driver.Run("tap mExpandSettingsBtn\ntap mBack\ngone ReadReadPageNode");
      for (driver.Wait(3); NodeManager::GetNode("MedalGetNewNode"); driver.Wait(3)) driver.Press(Key::Back);
    }
  }
}

/// A book a little over its first part is often whole by the time that its page opens, but not yet taken in.
TEST_F(BookPagesTest, TheDrawerListsTheContentsOfABookJustOverItsFirstPartAtEveryOpen) {
  Driver driver;
  driver.Run("signin");
  Prefs::SetInt(ReadingPrefs::Key("IsNewOpenGuide"), 1);
  const std::string path = folder.Path() / "just-over.epub";
  WriteEpub(path, {34'000, 34'000}, true);
  const BookText whole = BookLoader::Read(path);
  const auto showsContents = [&](const std::string& when) {
    SCOPED_TRACE(when);
    driver.Run(R"(
      tap mExpandSettingsBtn
      tap NavigationSettings/"目录"
      tap mCatalogue
      see CatalogueObj/"山居2"
      gone emptyState
      key back
      tap mBack
      gone ReadReadPageNode)");
    for (driver.Wait(3); NodeManager::GetNode("MedalGetNewNode"); driver.Wait(3)) driver.Press(Key::Back);
  };

  // Made whole behind the loading screen after its first part was taken in.
  auto book = std::make_shared<LoadedBook>();
  LoadedBook::Making& making = *book->Maker();
  making.book.text.reserve(whole.text.size());
  making.book.text.assign(whole.text, 0, kFirstPart);
  making.Made(making.book.text, kFirstPart, 0.9);
  book->TakeMade();
  making.book.text = whole.text;
  making.book.contents = whole.contents;
  making.Finish();
  ReaderManager::Instance()->m_EpubDic[path] = book;
  Open(driver, path);
  showsContents("whole before the page opened");

  // As each launch loads it.
  for (int open = 0; open < 8; ++open) {
    ReaderManager::Instance()->m_EpubDic.erase(path);
    bool isLoaded = false;
    BookLoader::CreateText(path, {AppLifetime(), [&] { isLoaded = true; }});
    driver.WaitFor("the book", [&] { return isLoaded; });
    Open(driver, path);
    showsContents(Format("open {0}", open));
  }
}

}  // namespace
