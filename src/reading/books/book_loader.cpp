#include "reading/books/book_loader.h"

#include <thread>

#include "core/assets/multilingual_manager.h"
#include "core/misc_utils.h"
#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/loading_cartoon_node.h"
#include "core/tips/tip_manager.h"
#include "engine/base/inbox.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/io/too_large.h"
#include "engine/media/picture.h"
#include "reading/books/epub_book.h"
#include "reading/books/loaded_book.h"
#include "reading/page/page_table.h"

namespace {

void ShowFailure(const std::string& message) { TipManager::Instance()->OpenTip(TipType::ChooseTip, message); }

/// A first part of a book that holds far more than a page: the page opens on it, and a book that fits in it opens
/// whole.
constexpr size_t kFirstPart = 64 << 10;

bool HasFirstPart(const LoadedBook& book) {
  return book.IsWhole() || (book.Text().size() >= kFirstPart && !IsBlankText(book.Text()));
}

/// Tells the book what is made, and holds the clock of a driven app until its first part is: the rest is made while
/// the frames go on.
class FirstPartHold : public TextGrowth {
 public:
  FirstPartHold(std::shared_ptr<LoadedBook::Making> making, Inbox::Sender work)
      : making(std::move(making)), work(std::move(work)) {}

  void Made(const std::u16string& text, size_t made, double share) override {
    making->Made(text, made, share);
    if (made >= kFirstPart) work.reset();
  }
  void CutBack(std::u16string& text, size_t units) override { making->CutBack(text, units); }

 private:
  std::shared_ptr<LoadedBook::Making> making;
  std::optional<Inbox::Sender> work;
};

/// A big book takes longer to make than many frames, so it is made on a thread of its own while the loading screen
/// goes on moving, and then the reading page shows its first part. The thread makes the rest for as long as it takes;
/// a book whose screen was closed is dropped when it ends.
void StartMaking(const Ref<Node>& loadingScreen, const std::string& path, std::shared_ptr<LoadedBook::Making> making) {
  std::thread([path, making, work = Service<Inbox>().BeginWork(loadingScreen),
               wake = Service<Inbox>().MakeSender(AppLifetime())]() mutable {
    // The clock is held until the book is over, if its first part is all there is.
    FirstPartHold hold(making, std::move(work));
    std::string failure;
    bool isTooLarge = false;
    try {
      BookLoader::Read(path, making->book, hold);
      if (making->book.IsBlank()) throw std::runtime_error("the book is empty");
    } catch (const TooLarge& error) {
      failure = error.what();
      isTooLarge = true;
    } catch (const std::exception& error) {
      failure = error.what();
    }
    // A long text takes many frames to search. A book cut short keeps the headings of what was read.
    if (making->book.contents.empty()) {
      auto& headings = making->book.headings.emplace();
      for (const Chapter& chapter : FindChapters(making->book.text))
        headings.push_back({std::u16string(chapter.title), chapter.offset});
    }
    making->Finish(failure, isTooLarge);
    wake.Post([] {});
  }).detach();
}

Routine Load(Ref<Node> loadingScreen, std::string path, Callback<> success) {
  const auto book = std::make_shared<LoadedBook>();
  StartMaking(loadingScreen, path, book->Maker());
  co_await WaitUntil{[book] {
    book->TakeMade();
    return HasFirstPart(*book);
  }};
  if (loadingScreen->IsLeaving()) co_return;
  loadingScreen->Close(false);
  // A book that fails before it has anything to read is refused, by its reason; one that fails later keeps what was
  // made of it, and its page tells.
  if (!book->Failure().empty() && IsBlankText(book->Text())) {
    EngineLog::Warning(path + ": " + book->Failure());
    co_return ShowFailure(book->IsTooLarge() ? Tr("31008000210") : "书籍加载失败！");
  }
  ReaderManager::Instance()->m_EpubDic[path] = book;
  success();
  if (book->Whole().lacksChapters) Toast("这本书缺了几章，已跳过，其余的可以照常阅读");
}

}  // namespace

void BookLoader::CreateText(const std::string& path, Callback<> success) {
  HOTFIX_STATIC(path, success);
  if (std::error_code ignored; !std::filesystem::is_regular_file(path, ignored)) return ShowFailure("加载书目失败！");
  if (Find(path)) return success();
  const auto loadingScreen = NodeManager::OpenNode<LoadingCartoonNode>();
  loadingScreen->SetContent("书籍目录加载中请稍后...");
  loadingScreen->StartRoutine(Load(loadingScreen, path, std::move(success)));
}

std::shared_ptr<LoadedBook> BookLoader::Find(const std::string& path) {
  const auto& loaded = ReaderManager::Instance()->m_EpubDic;
  const auto found = loaded.find(path);
  return found == loaded.end() ? nullptr : found->second;
}

BookText BookLoader::Read(const std::string& path) {
  if (!MiscUtils::IsEpub(path)) return BookText::FromPlainTextFile(path);
  EpubBook epub(std::make_unique<const MappedFile>(path));
  epub.ReadChapters(INT_MAX);
  return epub.TakeText();
}

void BookLoader::Read(const std::string& path, BookText& book, TextGrowth& growth) {
  if (!MiscUtils::IsEpub(path)) return BookText::FromPlainTextFile(path, book, growth);
  EpubBook epub(std::make_unique<const MappedFile>(path), book, &growth);
  try {
    epub.ReadChapters(INT_MAX);
  } catch (const std::exception&) {
    // The contents of what was read stand.
    epub.PlaceContents();
    throw;
  }
  epub.PlaceContents();
}

BookExamination BookLoader::Examine(const std::string& path) {
  constexpr int kCoverHeight = 480, kChaptersAtOnce = 50;
  BookExamination examination;
  try {
    if (!MiscUtils::IsEpub(path)) {
      if (BookText::FromPlainTextFile(path).IsBlank()) examination.whyUnreadable = "书里没有可以阅读的文字";
      return examination;
    }
    EpubBook epub(std::make_unique<const MappedFile>(path));
    // Its first part is what opening it needs.
    const auto hasFirstPart = [&] { return epub.Text().size() >= kFirstPart && !IsBlankText(epub.Text()); };
    while (!hasFirstPart() && epub.ReadChapters(kChaptersAtOnce)) {
    }
    if (IsBlankText(epub.Text())) {
      examination.whyUnreadable = "书里没有可以阅读的文字";
      return examination;
    }
    Books::About& about = examination.about;
    about.title = epub.Describe().title;
    about.author = epub.Describe().author;
    about.lacksChapters = epub.LacksChapters();
    // A cover that cannot be read leaves the book without one.
    try {
      if (const std::string bytes = epub.ReadCover(); !bytes.empty()) {
        const Picture cover = Picture::Decode(bytes, "cover", Picture::kLongestSide, kCoverHeight);
        const float shrink = std::min(1.f, float(kCoverHeight) / cover.Height());
        about.cover = cover.Scaled(std::max(1, int(cover.Width() * shrink)), std::max(1, int(cover.Height() * shrink)))
                          .EncodePng();
      }
    } catch (const std::exception& error) {
      EngineLog::Warning(path + ": " + error.what());
    }
  } catch (const EncryptedBook&) {
    examination.whyUnreadable = Tr("31008000200");
  } catch (const TooLarge& error) {
    EngineLog::Warning(path + ": " + error.what());
    examination.whyUnreadable = Tr("31008000210");
  } catch (const std::exception& error) {
    EngineLog::Warning(path + ": " + error.what());
    examination.whyUnreadable = "文件已损坏，或者不是文字";
  }
  return examination;
}
