#include "reading/books/book_loader.h"

#include <thread>

#include "core/misc_utils.h"
#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/loading_cartoon_node.h"
#include "core/tips/tip_manager.h"
#include "engine/base/inbox.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "engine/media/picture.h"
#include "reading/books/epub_book.h"
#include "reading/page/page_table.h"

namespace {

void ShowFailure(const char* message) { TipManager::Instance()->OpenTip(TipType::ChooseTip, message); }

/// What the reading thread hands over: the book, or why there is none.
struct Reading {
  std::optional<BookText> book;
  std::string failure;
  bool isOver = false;
};

/// A big book takes longer to decode than many frames, so it is read on a thread of its own while the loading
/// screen goes on moving. It ends with the screen, and what it read is then dropped.
std::shared_ptr<Reading> StartReading(const Ref<Node>& loadingScreen, const std::string& path) {
  auto reading = std::make_shared<Reading>();
  std::thread([path, reading, mainThread = Service<Inbox>().BeginWork(loadingScreen)] {
    try {
      reading->book = BookLoader::Read(path);
      if (reading->book->IsBlank()) throw std::runtime_error("the book is empty");
      // A long text takes many frames to search.
      if (reading->book->contents.empty()) {
        auto& headings = reading->book->headings.emplace();
        for (const Chapter& chapter : FindChapters(reading->book->text))
          headings.push_back({std::u16string(chapter.title), chapter.offset});
      }
    } catch (const std::exception& error) {
      reading->book.reset();
      reading->failure = error.what();
    }
    mainThread.Post([reading] { reading->isOver = true; });
  }).detach();
  return reading;
}

Routine Load(Ref<Node> loadingScreen, std::string path, Callback<> success) {
  const std::shared_ptr<Reading> reading = StartReading(loadingScreen, path);
  co_await WaitUntil{[reading] { return reading->isOver; }};
  if (reading->book) {
    ReaderManager::Instance()->m_EpubDic[path] = std::make_shared<const BookText>(std::move(*reading->book));
  } else {
    EngineLog::Warning(path + ": " + reading->failure);
  }
  if (loadingScreen->IsLeaving()) co_return;
  loadingScreen->Close(false);
  const auto book = BookLoader::Find(path);
  if (!book) co_return ShowFailure("书籍加载失败！");
  success();
  if (book->lacksChapters) Toast("这本书缺了几章，已跳过，其余的可以照常阅读");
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

std::shared_ptr<const BookText> BookLoader::Find(const std::string& path) {
  const auto& loaded = ReaderManager::Instance()->m_EpubDic;
  const auto found = loaded.find(path);
  return found == loaded.end() ? nullptr : found->second;
}

BookText BookLoader::Read(const std::string& path) {
  if (!MiscUtils::IsEpub(path)) return BookText::FromPlainTextFile(path);
  EpubBook epub(Files::Read(path));
  epub.ReadChapters(INT_MAX);
  return epub.TakeText();
}

Books::About BookLoader::Describe(const std::string& path) {
  constexpr int kCoverHeight = 480;
  Books::About about;
  if (!MiscUtils::IsEpub(path)) return about;
  try {
    EpubBook epub(Files::Read(path));
    about.title = epub.Describe().title;
    about.author = epub.Describe().author;
    about.lacksChapters = epub.LacksChapters();
    if (const std::string bytes = epub.ReadCover(); !bytes.empty()) {
      const Picture cover = Picture::Decode(bytes, "cover", Picture::kLongestSide, kCoverHeight);
      const float shrink = std::min(1.f, float(kCoverHeight) / cover.Height());
      about.cover =
          cover.Scaled(std::max(1, int(cover.Width() * shrink)), std::max(1, int(cover.Height() * shrink))).EncodePng();
    }
  } catch (const std::exception& error) {
    EngineLog::Warning(path + ": " + error.what());
  }
  return about;
}

std::string BookLoader::WhyUnreadable(const std::string& path) {
  try {
    if (Read(path).IsBlank()) return "书里没有可以阅读的文字";
  } catch (const std::exception& error) {
    EngineLog::Warning(path + ": " + error.what());
    return "文件已损坏，或者不是文字";
  }
  return "";
}
