#pragma once

#include <set>

#include "core/screens/secondary_window.h"

class InputField;
class Text;
class Toggle;

/// A book file on the device.
struct BookItem {
  std::string path, name, size;
  int64_t length = 0;
  /// In milliseconds since 1970; 0 if unknown.
  int64_t lastModified = 0;
};

/// The row of one such file.
class BookAutoFrameItem : public HotFixBaseInheritMono {
 public:
  void InitData(const BookItem& book, bool isSelectTog);

  Ref<Toggle> mObjectBtn;

 private:
  void RefuseDuplicate();

  Ref<Text> mName, mTimeTxt;
  Ref<SceneObject> TextImage, EpubImage, mAddtitle, tick;

  REFLECTED(BookAutoFrameItem)
};

/// Lists the TXT and EPUB files on the device, to be searched, sorted, chosen and imported.
class ReaderAutoImportNode : public SecondaryWindow {
 public:
  /// Shows the panel and scans the device. `picked` are files that the user has chosen already.
  void Init(const std::vector<std::string>& picked = {});

 private:
  enum class SortKey { Time, Size, Name };

  void InitBookItemList(const std::string& json);
  void ShowRows();
  void ShowSelection();
  std::vector<BookItem> Matching() const;
  std::vector<std::string> Choosable() const;
  std::vector<std::string> Chosen() const;
  void Sort(int key);
  void ToggleAll();
  void Add();

  Ref<BookAutoFrameItem> BookAutoObj;
  Ref<SceneObject> bookListobjTr, mLoading, mNullBook, Bottom;
  Ref<InputField> mInput;
  Ref<Text> mSeleceText, selectAllTxt;
  std::vector<BookItem> files;
  /// The paths that are ticked, those that a search hides included.
  std::set<std::string> readBookName;
  SortKey sortKey = SortKey::Time;

  REFLECTED(ReaderAutoImportNode)
};
