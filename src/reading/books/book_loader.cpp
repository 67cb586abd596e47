#include "reading/books/book_loader.h"

#include "core/reading/reader_manager.h"
#include "core/screens/node_manager.h"
#include "core/tips/loading_cartoon_node.h"
#include "core/tips/tip_manager.h"
#include "engine/base/log.h"
#include "engine/io/files.h"
#include "reading/books/epub_book.h"
#include "util/misc_utils.h"

namespace {

constexpr int kChaptersPerFrame = 50;

void ShowFailure(const char* message) { TipManager::Instance()->OpenTip(TipType::ChooseTip, message); }

void Keep(const std::string& path, BookText book) {
  if (book.IsBlank()) throw std::runtime_error("the book is empty");
  ReaderManager::Instance()->m_EpubDic[path] = std::make_shared<const BookText>(std::move(book));
}

Routine ReadEpubBook(std::string path) {
  EpubBook epub(Files::Read(path));
  while (epub.ReadChapters(kChaptersPerFrame)) co_await NextFrame();
  Keep(path, epub.TakeText());
}

Routine Load(Ref<Node> loadingScreen, std::string path, Callback<> success) {
  co_await EndOfFrame();  // So that the loading screen is seen while a long text is decoded.
  try {
    if (MiscUtils::IsEpub(path)) {
      co_await ReadEpubBook(path);
    } else {
      Keep(path, BookLoader::Read(path));
    }
  } catch (const std::exception& error) {
    EngineLog::Warning(path + ": " + error.what());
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
  if (!MiscUtils::IsEpub(path)) return BookText::FromPlainText(Files::Read(path));
  EpubBook epub(Files::Read(path));
  epub.ReadChapters(INT_MAX);
  return epub.TakeText();
}
