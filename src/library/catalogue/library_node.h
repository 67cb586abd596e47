#pragma once

#include "core/screens/node.h"
#include "net/library_filters.h"

class CataloguePager;
class LibraryItem;
class Toggle;

enum class LibraryViewType { Tiled, List };

/// The way into the library.
namespace LibraryNodeManager {
/// Always unfiltered.
void Open(LibraryViewType viewType);
}  // namespace LibraryNodeManager

/// The library's filters: a kind of book, and a row of tags for each of category, language and length.
class SerachTypePanel : public HotFixBaseInheritMono {
 public:
  LibrarySerachType serachType = LibrarySerachType::AllBook;
  Library_Type curType = Library_Type::ALL;
  Library_Language curLanguage = Library_Language::ALL;
  Library_Length curLength = Library_Length::ALL;
  Signal<> onChanged;

 private:
  void OnCreate() override;
  template <class Filter>
  void Bind(const Ref<Toggle>& toggle, Filter& filter, Filter value);
  template <class Filter>
  void FillRow(const Ref<Toggle>& all, const std::string& tagType, Filter& filter);

  Ref<Toggle> ToggleAllBook, ToggleFreeBook, ToggleVIPBook, ToggleSelectedBook;
  /// The first toggle of each row, from which the others are copied.
  Ref<Toggle> anyType, anyLanguage, anyLength;

  REFLECTED(SerachTypePanel)
};

/// The catalogue, as a grid or a list.
class LibraryNode : public Node {
 public:
  void Init() override;
  void Open() override;
  void ChangeView(LibraryViewType viewType);

 private:
  void InitRequestLibrary();
  void RefreshView();
  void SwitchView();
  void OpenSearch();

  Ref<CataloguePager> pager;
  Ref<SerachTypePanel> serachTypePanel;
  Ref<SceneObject> tiledView, listView, btnChangeTiled, btnChangeList;
  Ref<LibraryItem> tiledItem, listItem;
  std::vector<Ref<LibraryItem>> tiledItems, listItems;
  LibraryViewType curViewType = LibraryViewType::Tiled;

  REFLECTED(LibraryNode)
};

/// The home screen's invitation into the library.
class LibraryGoTip : public HotFixBaseInheritMono {
 public:
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }

 private:
  void Go();

  REFLECTED(LibraryGoTip)
};
