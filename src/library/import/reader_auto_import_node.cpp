/*
 * Lists the book files on the device for searching, sorting and ticking, and hands the chosen ones
 * to BookImporter. Init starts a scan, InitBookItemList turns its JSON into `files`, Sort orders
 * them and ShowRows builds the rows. Ticks are kept as paths in readBookName and not in the rows,
 * so they survive a new search or order. Matching, Choosable and Chosen each narrow the result of
 * the one before.
 */
#include "library/import/reader_auto_import_node.h"

#include <algorithm>

#include "core/books/bookshelf.h"
#include "core/platform/third_party_sdk_manager.h"
#include "core/tips/tip_manager.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "library/import/book_importer.h"
#include "util/json_utils.h"

REFLECT(BookAutoFrameItem, HotFixBaseInheritMono, mObjectBtn, mName, mTimeTxt, TextImage, EpubImage, mAddtitle, tick,
        RefuseDuplicate)
REFLECT(ReaderAutoImportNode, SecondaryWindow, BookAutoObj, bookListobjTr, mLoading, mNullBook, Bottom, mInput,
        mSeleceText, selectAllTxt, ShowRows, Sort, ToggleAll, Add)

namespace {

constexpr int kSmallestBookBytes = 300, kScanDepth = 8;

// Compares names and not paths, so a file counts as imported if a book of the same name is,
// whatever folder it lies in.
bool IsImported(const std::string& path) { return Bookshelf::Instance()->HasImport(Books::NameOfFile(path)); }

BookItem BookItemOf(const Json& found) {
  const std::string path = TryGetString(found, "path");
  return {path, Books::NameOfFile(path), TryGetString(found, "size"), TryGetInt(found, "length"),
          TryParseLong(TryGetString(found, "lastModified")).value_or(0)};
}

}  // namespace

void BookAutoFrameItem::InitData(const BookItem& book, bool isSelectTog) {
  HOTFIX(book, isSelectTog);
  const bool isEpub = ToLower(book.path).ends_with(".epub"), isImported = IsImported(book.path);
  mName->SetText(book.name);
  // A file that was added by its path alone has neither time nor size, so a fixed text stands in
  // for both.
  mTimeTxt->SetText(book.lastModified == 0
                        ? "刚刚选择"
                        : Format("{0}   {1:yyyy/MM/dd}", book.size, DateTime::FromUnixMilliseconds(book.lastModified)));
  TextImage->SetActive(!isEpub);
  EpubImage->SetActive(isEpub);
  mAddtitle->SetActive(isImported);
  tick->SetActive(!isImported);
  mObjectBtn->SetIsOnWithoutNotify(isSelectTog);
}

void BookAutoFrameItem::RefuseDuplicate() { Toast("该书已存在!"); }

void ReaderAutoImportNode::Init(const std::vector<std::string>& picked) {
  HOTFIX(picked);
  readBookName = {picked.begin(), picked.end()};
  // However many picked files are imported already, they are unticked together and the user is
  // told once.
  if (std::erase_if(readBookName, IsImported) > 0) Toast("该书已存在!");
  files.clear();
  SetActive(true);
  mInput->SetTextWithoutNotify("");
  ShowRows();
  // ShowRows has just turned this notice on, because the list is empty. It is hidden again, as the
  // scan has yet to say whether there are books.
  mNullBook->SetActive(false);
  mLoading->SetActive(true);
  const auto device = ThirdPartySdkManager::Instance();
  // Set before the scan starts, so that its result finds the handler.
  device->mBookFloderPath = {this, &ReaderAutoImportNode::InitBookItemList};
  device->SearchFloder(kSmallestBookBytes, kScanDepth);
}

void ReaderAutoImportNode::InitBookItemList(const std::string& json) {
  HOTFIX(json);
  mLoading->SetActive(false);
  files.clear();
  for (const Json& found : Json::parse(json)) files.push_back(BookItemOf(found));
  // The scan passes over very small files and deep folders, where the user may still have picked one.
  for (const std::string& path : readBookName) {
    // Size and time stay at 0, so in the order by time such a file comes before those with a known
    // date.
    if (std::ranges::count(files, path, &BookItem::path) == 0) files.push_back({path, Books::NameOfFile(path)});
  }
  // Applies the order chosen last, and builds the rows as well.
  Sort(static_cast<int>(sortKey));
}

void ReaderAutoImportNode::Sort(int key) {
  HOTFIX(key);
  sortKey = static_cast<SortKey>(key);
  // Being stable, the sort keeps the former order among equals: by name and then by size leaves
  // files of one size in order of name.
  std::stable_sort(files.begin(), files.end(), [this](const BookItem& left, const BookItem& right) {
    if (sortKey == SortKey::Time) return left.lastModified < right.lastModified;
    return sortKey == SortKey::Size ? left.length < right.length : left.name < right.name;
  });
  ShowRows();
}

std::vector<BookItem> ReaderAutoImportNode::Matching() const {
  std::vector<BookItem> matching = files;
  const std::string query = ToLower(Trim(mInput->GetText()));
  std::erase_if(matching, [&](const BookItem& file) { return !Contains(ToLower(file.name), query); });
  return matching;
}

std::vector<std::string> ReaderAutoImportNode::Choosable() const {
  std::vector<std::string> paths;
  for (const BookItem& file : Matching()) {
    if (!IsImported(file.path)) paths.push_back(file.path);
  }
  return paths;
}

std::vector<std::string> ReaderAutoImportNode::Chosen() const {
  // Starting from Choosable keeps its order, so the two lists can be compared directly. A tick
  // that the search hides is left out here but stays in readBookName.
  std::vector<std::string> paths = Choosable();
  std::erase_if(paths, [this](const std::string& path) { return !readBookName.contains(path); });
  return paths;
}

void ReaderAutoImportNode::ShowRows() {
  HOTFIX();
  bookListobjTr->DestroyChildren();
  const std::vector<BookItem> matching = Matching();
  for (const BookItem& file : matching) {
    const auto row = Instantiate(BookAutoObj, bookListobjTr);
    row->InitData(file, readBookName.contains(file.path));
    // The path is copied, because `matching` is gone by the time the user taps.
    row->mObjectBtn->onValueChanged.Add(this, [this, path = file.path](bool isOn) {
      // The casts give both branches one type, as insert and erase return different ones.
      isOn ? void(readBookName.insert(path)) : void(readBookName.erase(path));
      ShowSelection();
    });
  }
  bookListobjTr->SetActive(!matching.empty());
  Bottom->SetActive(!matching.empty());
  mNullBook->SetActive(matching.empty());
  ShowSelection();
}

void ReaderAutoImportNode::ShowSelection() {
  const std::vector<std::string> chosen = Chosen();
  mSeleceText->SetText(Format("已选<color=#FF664E>{0}</color>项", chosen.size()));
  // Without the test for empty, a list with nothing to choose would offer to untick everything,
  // since two empty lists are equal.
  selectAllTxt->SetText(!chosen.empty() && chosen == Choosable() ? "取消全选" : "全选");
}

void ReaderAutoImportNode::ToggleAll() {
  HOTFIX();
  const std::vector<std::string> choosable = Choosable();
  // Clearing also drops ticks that the search hides, while inserting adds the shown files and
  // keeps the others.
  Chosen() == choosable ? readBookName.clear() : readBookName.insert(choosable.begin(), choosable.end());
  ShowRows();
}

void ReaderAutoImportNode::Add() {
  HOTFIX();
  const std::vector<std::string> chosen = Chosen();
  if (chosen.empty()) return Toast("没有选择书籍");
  BookImporter::Instance()->ImportFiles(chosen);
  Close();
}
